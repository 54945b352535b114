// Drives a page of the browser build in Debian's headless Chromium for the
// web tests (WebPageTest.cpp), which judge what it reports:
//     node driver.js session PAGE OUTDIR   intro, 3 4 7 Enter, the three "?"
//     node driver.js rest PAGE             the board of 347, then 10 s at rest
//     node driver.js tablet PAGE OUTDIR DIGITS
//     node driver.js damaged FOLDER ASSET  the split page served with ASSET zeroed
// It prints one line per fact: "console: <line>" for each line the program
// writes, "picture: <state> <png>", "draws before rest: <n>", "draws at rest: <n>",
// "message: <json>", and on the tablet, what the page holds after the
// digits were typed: "focused", "field values", "page text", "title", "url". Every wait ends on what the page shows, and fails only
// at its deadline.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const { viewWidth, viewHeight, layout, exerciseProbes, dotProbes } = require('./page-layout');
// Generous on a machine whose two cores are shared: the intro alone takes
// 5 s on a quiet one, and SwiftShader draws on the processor.
const deadlineMs = 180000;

const consoleLines = [];

async function launch(viewport) {
  const browser = await puppeteer.launch({
    headless: 'shell',
    executablePath: '/usr/lib/chromium/chromium-headless-shell',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
    protocolTimeout: deadlineMs,
  });
  const page = await browser.newPage();
  page.setDefaultTimeout(deadlineMs);
  await page.setViewport(viewport);
  page.on('console', message => {
    if (message.type() !== 'log')
      return;
    consoleLines.push(message.text());
    console.log('console: ' + message.text());
  });
  page.on('pageerror', error => console.error('page error: ' + error.message));
  // Every draw call the program makes, counted before its script runs.
  await page.evaluateOnNewDocument(() => {
    window.drawCalls = 0;
    for (const name of ['drawArrays', 'drawElements']) {
      for (const context of [WebGLRenderingContext, window.WebGL2RenderingContext]) {
        if (!context)
          continue;
        const original = context.prototype[name];
        context.prototype[name] = function () {
          ++window.drawCalls;
          return original.apply(this, arguments);
        };
      }
    }
  });
  return { browser, page };
}

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

async function waitUntil(what, condition) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    if (await condition())
      return;
    if (Date.now() > deadline)
      throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

// Where a point of the view is on the page, in CSS pixels.
async function pagePoint(page, point) {
  const rect = await page.$eval('#canvas', canvas => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + point.x * rect.width / viewWidth,
           y: rect.top + point.y * rect.height / viewHeight };
}

// The colours of the page's screenshot at points of the view, read back by
// the page itself from the PNG.
async function colours(page, points) {
  const shot = await page.screenshot({ encoding: 'base64' });
  const where = [];
  for (const point of points)
    where.push(await pagePoint(page, point));
  return page.evaluate(async (png, where) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const scratch = new OffscreenCanvas(image.width, image.height).getContext('2d');
    scratch.drawImage(image, 0, 0);
    return where.map(point => {
      const x = Math.floor(point.x * devicePixelRatio), y = Math.floor(point.y * devicePixelRatio);
      return Array.from(scratch.getImageData(x, y, 1, 1).data.slice(0, 3));
    });
  }, shot, where);
}

async function shows(page, probes) {
  const found = await colours(page, probes.map(probe => probe.at));
  return probes.every((probe, i) => probe.rgb.every((value, c) => value === found[i][c]));
}

// Until the page's picture has not changed for a second and a half: blocks
// have grown, digits faded in.
async function waitUntilStill(page, what) {
  let last = null, since = Date.now();
  await waitUntil(what + ', still', async () => {
    const shot = await page.screenshot({ encoding: 'base64' });
    if (shot !== last) {
      last = shot;
      since = Date.now();
    }
    return Date.now() - since >= 1500;
  });
}

async function waitForExerciseScreen(page) {
  await waitUntil('the exercise screen', () => shows(page, exerciseProbes));
  await waitUntilStill(page, 'the exercise screen');
}

async function waitForLine(line) {
  await waitUntil('the console line "' + line + '"', () => consoleLines.includes(line));
}

async function waitForDots(page, count) {
  await waitUntil(count + ' dots in the entry field', () => shows(page, dotProbes(count)));
}

async function save(page, outDir, state) {
  const file = path.join(outDir, state + '.png');
  await page.screenshot({ path: file });
  console.log('picture: ' + state + ' ' + file);
}

async function typeDigits(page, digits) {
  for (let i = 0; i < digits.length; ++i) {
    await page.keyboard.press(digits[i]);
    await waitForDots(page, i + 1);
  }
}

async function clickAt(page, point) {
  const at = await pagePoint(page, point);
  await page.mouse.move(at.x, at.y);
  await page.mouse.click(at.x, at.y);
}

const scenarios = {
  async session(pageFile, outDir) {
    const { browser, page } = await launch({ width: viewWidth, height: viewHeight,
                                             deviceScaleFactor: 1 });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    await save(page, outDir, 'empty');
    await typeDigits(page, '347');
    await page.keyboard.press('Enter');
    await waitForLine('Generation : 347');
    await waitUntilStill(page, 'the board of 347');
    await save(page, outDir, 'board-347');
    for (const question of layout.questions) {
      await clickAt(page, question);
      await waitUntilStill(page, 'a digit revealed');
    }
    await save(page, outDir, 'revealed-347');
    await browser.close();
  },

  async rest(pageFile) {
    const { browser, page } = await launch({ width: viewWidth, height: viewHeight,
                                             deviceScaleFactor: 1 });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    await typeDigits(page, '347');
    await page.keyboard.press('Enter');
    await waitForLine('Generation : 347');
    await waitUntilStill(page, 'the board of 347');
    const before = await page.evaluate(() => window.drawCalls);
    await sleep(10000);
    const after = await page.evaluate(() => window.drawCalls);
    console.log('draws before rest: ' + before);
    console.log('draws at rest: ' + (after - before));
    await browser.close();
  },

  async tablet(pageFile, outDir, digits) {
    const { browser, page } = await launch({ width: 768, height: 1024, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    const field = await pagePoint(page, layout.entryField);
    await page.touchscreen.tap(field.x, field.y);
    // What an on-screen keyboard does: characters into the focused field.
    for (let i = 0; i < digits.length; ++i) {
      await page.keyboard.sendCharacter(digits[i]);
      await waitForDots(page, i + 1);
    }
    const facts = await page.evaluate(() => {
      const texts = [];
      const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const parent = node.parentElement ? node.parentElement.tagName : '';
        if (parent !== 'SCRIPT' && parent !== 'STYLE')
          texts.push(node.textContent);
      }
      return {
        focused: document.activeElement ? document.activeElement.id : '',
        values: Array.from(document.querySelectorAll('input, textarea'), field => field.value),
        text: texts.join(''),
        title: document.title,
        url: location.href,
      };
    });
    console.log('focused: ' + JSON.stringify(facts.focused));
    console.log('field values: ' + JSON.stringify(facts.values));
    console.log('page text: ' + JSON.stringify(facts.text));
    console.log('title: ' + JSON.stringify(facts.title));
    console.log('url: ' + JSON.stringify(facts.url));
    const generate = await pagePoint(page, layout.generate);
    await page.touchscreen.tap(generate.x, generate.y);
    await waitUntil('a board generated', () => consoleLines.length > 0 &&
                    consoleLines[consoleLines.length - 1] !== 'Generation : 0');
    await waitUntilStill(page, 'the new board');
    await save(page, outDir, 'tablet-board');
    await browser.close();
  },

  async damaged(folder, asset) {
    // The split page as a web server gives it, but for the asset's bytes
    // inside plavorin.data, all zero: a picture damaged on the server.
    const script = fs.readFileSync(path.join(folder, 'plavorin.js'), 'utf8');
    // The file list is JSON in emscripten 3.1.6 (Debian 12), a minified
    // object literal with bare keys in 3.1.69 (Debian 13).
    const entry = new RegExp('"?filename"?: ?"' + asset.replace(/[.]/g, '[.]') +
                             '", ?"?start"?: ?(\\d+), ?"?end"?: ?(\\d+)').exec(script);
    if (!entry)
      throw new Error(asset + ' is not listed in plavorin.js');
    const data = fs.readFileSync(path.join(folder, 'plavorin.data'));
    data.fill(0, Number(entry[1]), Number(entry[2]));
    const types = { '.html': 'text/html', '.js': 'text/javascript',
                    '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
    const server = http.createServer((request, response) => {
      const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
      let body;
      try {
        body = name === 'plavorin.data' ? data : fs.readFileSync(path.join(folder, name));
      } catch (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'text/plain' });
      response.end(body);
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const { browser, page } = await launch({ width: viewWidth, height: viewHeight,
                                             deviceScaleFactor: 1 });
    await page.goto('http://127.0.0.1:' + server.address().port + '/index.html');
    await page.waitForSelector('#message:not([hidden])');
    console.log('message: ' + JSON.stringify(await page.$eval('#message', m => m.textContent)));
    await browser.close();
    server.close();
  },
};

const [scenario, ...rest] = process.argv.slice(2);
if (!scenarios[scenario]) {
  console.error('usage: node driver.js session|rest|tablet|damaged ...');
  process.exit(2);
}
scenarios[scenario](...rest).then(() => process.exit(0), error => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
