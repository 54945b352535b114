// Drives a page of the browser build in Firefox ESR or in WebKitGTK, Safari's
// engine, each in a real window on the X display of DISPLAY, for the web
// tests (OtherEnginesTest.cpp), which judge what it reports:
//     node engines.js ENGINE session PAGE OUTDIR   the intro, 3 4 7 Enter, the three "?"
//     node engines.js ENGINE message PAGE [no-webgl]
//     node engines.js ENGINE damaged FOLDER ASSET  the split page with ASSET zeroed
//     node engines.js ENGINE offline FOLDER OUTDIR the split page, its server
//                                                  stopped, then reloaded
// ENGINE is firefox or webkit. PAGE is the one-file page, opened from
// file://, or the split page's folder, served by nginx on 127.0.0.1.
// It prints, as driver.js does, "console: <line>" for each line the program
// writes, "picture: <state> <png>", "message: <json>", and for the offline
// reload "service worker: controls the page|none" and "offline reload:
// runs|fails: <what the browser shows>". Every wait ends on what the page
// shows, and fails only at its deadline.
//
// Firefox is driven by puppeteer-core over WebDriver BiDi; headless, it gets
// no WebGL on machines without a GPU, hence the X display. WebKitGTK's
// MiniBrowser is driven by WebKitWebDriver with plain W3C WebDriver calls:
// it has no BiDi, so the program's console is read by a hook put into each
// document right after its navigation.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { decodePng } = require('./png');
const waits = require('./waits');
const { sleep } = waits;
const puppeteer = require('puppeteer-core');
const { viewWidth, viewHeight, layout, exerciseProbes, dotProbes } = require('./page-layout');
const { startSite, freePort } = require('./nginx-site');

// Generous on a machine whose two cores are shared: llvmpipe draws on the
// processor, and a browser takes up to half a minute to start there.
const deadlineMs = 240000;

function waitUntil(what, condition) {
  return waits.waitUntil(what, condition, deadlineMs);
}

// The intro's title and author line on the background, before any column
// appears, as the native harness's introShown() sees them in a 950 x 750
// picture.
function introShown(picture) {
  for (const [x, y] of [[44, 300], [645, 300]])
    if (!picture.rgb(x, y).every(value => value === 220))
      return false;
  let dark = 0;
  for (let y = 290; y < 540; ++y)
    for (let x = 0; x < picture.width; ++x)
      dark += picture.rgb(x, y).every(value => value < 100) ? 1 : 0;
  return dark >= 3000;
}

// Firefox ESR through puppeteer-core over WebDriver BiDi.
async function launchFirefox({ webgl }) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: false,
    extraPrefsFirefox: webgl ? {} : { 'webgl.disabled': true },
    protocolTimeout: deadlineMs,
    timeout: deadlineMs,
  });
  const pages = await browser.pages();
  const page = pages.length ? pages[0] : await browser.newPage();
  page.setDefaultTimeout(deadlineMs);
  await page.setViewport({ width: viewWidth, height: viewHeight });
  const lines = [];
  page.on('console', message => {
    if (message.type() === 'log')
      lines.push(message.text());
  });
  page.on('pageerror', error => console.error('page error: ' + error.message));
  return {
    async open(url) { await page.goto(url); },
    async reload() { await page.reload(); },
    async screenshot() { return Buffer.from(await page.screenshot()); },
    async press(key) { await page.keyboard.press(key); },
    async click(x, y) {
      await page.mouse.move(x, y);
      await page.mouse.click(x, y);
    },
    evaluate(expression) { return page.evaluate(expression); },
    async takeConsoleLines() { return lines.splice(0); },
    async close() { await browser.close(); },
  };
}

// The console hook: every line the program logs, kept for the driver to
// take, and the page's uncaught errors.
const consoleHook = `(function () {
  if (window.plavorinConsole)
    return;
  window.plavorinConsole = [];
  window.plavorinErrors = [];
  var log = console.log;
  console.log = function () {
    window.plavorinConsole.push(Array.prototype.join.call(arguments, ' '));
    return log.apply(console, arguments);
  };
  window.addEventListener('error', function (event) {
    window.plavorinErrors.push(String(event.message));
  });
})()`;

function miniBrowser() {
  for (const dir of fs.readdirSync('/usr/lib')) {
    for (const api of ['webkit2gtk-4.1', 'webkitgtk-6.0']) {
      const binary = path.join('/usr/lib', dir, api, 'MiniBrowser');
      if (fs.existsSync(binary))
        return binary;
    }
  }
  throw new Error('no MiniBrowser in /usr/lib/*/webkit*');
}

// One W3C WebDriver command to WebKitWebDriver; its value, or an error.
function webDriverCall(port, method, where, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const request = http.request({
      host: '127.0.0.1', port, method, path: where,
      headers: data ? { 'Content-Type': 'application/json',
                        'Content-Length': Buffer.byteLength(data) } : {},
    }, response => {
      const chunks = [];
      response.on('data', chunk => chunks.push(chunk));
      response.on('end', () => {
        let answer;
        try {
          answer = JSON.parse(Buffer.concat(chunks).toString() || '{}');
        } catch (error) {
          reject(new Error(`${method} ${where}: ${error.message}`));
          return;
        }
        if (answer.value && answer.value.error)
          reject(new Error(`${method} ${where}: ${answer.value.error}: ${answer.value.message}`));
        else
          resolve(answer.value);
      });
    });
    request.on('error', reject);
    request.setTimeout(deadlineMs, () => request.destroy(new Error(`${method} ${where}: no answer`)));
    if (data)
      request.write(data);
    request.end();
  });
}

// WebKitWebDriver on a free port, once it answers.
async function startWebDriver() {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', ['--host=127.0.0.1', '--port=' + port],
                         { stdio: ['ignore', 'ignore', 'inherit'] });
    let ended = false;
    const exited = new Promise(resolve => driver.on('exit', () => {
      ended = true;
      resolve();
    }));
    const stopAtExit = () => driver.kill('SIGTERM');
    process.on('exit', stopAtExit);
    const deadline = Date.now() + deadlineMs;
    while (!ended && Date.now() < deadline) {
      const ready = await webDriverCall(port, 'GET', '/status').then(
        status => status && status.ready, () => false);
      if (ready) {
        return {
          port,
          async stop() {
            driver.kill('SIGTERM');
            await exited;
            process.removeListener('exit', stopAtExit);
          },
        };
      }
      await sleep(100);
    }
    driver.kill('SIGTERM');
    await exited;
    process.removeListener('exit', stopAtExit);
  }
  throw new Error('WebKitWebDriver did not start');
}

// WebDriver's key values for the keys the scenarios press.
const webDriverKeys = { Enter: '\uE007' };

// WebKitGTK's MiniBrowser through WebKitWebDriver.
async function launchWebKit({ webgl }) {
  const driver = await startWebDriver();
  const args = ['--automation'];
  if (!webgl)
    args.push('--enable-webgl=false');
  const session = await webDriverCall(driver.port, 'POST', '/session', {
    capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser(), args },
      // Navigation returns at the document's load event, and the console
      // hook goes in then, before the program has printed: its start waits
      // for WebAssembly's asynchronous compilation. (With the "eager"
      // strategy, WebKitWebDriver 2.50 never answers the next script.)
      pageLoadStrategy: 'normal',
      timeouts: { script: deadlineMs, pageLoad: deadlineMs },
    } },
  });
  const base = '/session/' + session.sessionId;
  const call = (method, where, body) => webDriverCall(driver.port, method, base + where, body);
  const evaluate = expression => call('POST', '/execute/sync',
                                      { script: `return (${expression});`, args: [] });
  const reportErrors = async () => {
    for (const error of await evaluate('window.plavorinErrors ? window.plavorinErrors.splice(0) : []'))
      console.error('page error: ' + error);
  };
  const lines = [];
  // Lines logged since the last look, kept before the document goes.
  const keepConsoleLines = async () => {
    lines.push(...await evaluate('window.plavorinConsole ? window.plavorinConsole.splice(0) : []'));
    await reportErrors();
  };

  // The window's frame and toolbar take some of its height: the view, not
  // the window, must measure 950 x 750.
  let rect = { width: viewWidth, height: viewHeight };
  for (let tries = 0; tries < 3; ++tries) {
    await call('POST', '/window/rect', rect);
    const inner = await evaluate('[innerWidth, innerHeight]');
    if (inner[0] === viewWidth && inner[1] === viewHeight)
      break;
    const outer = await call('GET', '/window/rect');
    rect = { width: outer.width + viewWidth - inner[0], height: outer.height + viewHeight - inner[1] };
  }

  return {
    async open(url) {
      await call('POST', '/url', { url });
      await evaluate(consoleHook);
    },
    async reload() {
      await keepConsoleLines();
      await call('POST', '/refresh', {});
      await evaluate(consoleHook);
    },
    async screenshot() { return Buffer.from(await call('GET', '/screenshot'), 'base64'); },
    async press(key) {
      const value = webDriverKeys[key] || key;
      await call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
        { type: 'keyDown', value }, { type: 'keyUp', value }] }] });
    },
    async click(x, y) {
      await call('POST', '/actions', { actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
    },
    evaluate,
    async takeConsoleLines() {
      await keepConsoleLines();
      return lines.splice(0);
    },
    async close() {
      await call('DELETE', '').catch(() => {});
      await driver.stop();
    },
  };
}

const engines = { firefox: launchFirefox, webkit: launchWebKit };

// What a scenario does with a launched engine: the program's console lines
// printed as they come, and the page read back from screenshots.
class Run {
  constructor(browser) {
    this.browser = browser;
    this.consoleLines = [];
  }

  async readConsole() {
    for (const line of await this.browser.takeConsoleLines()) {
      this.consoleLines.push(line);
      console.log('console: ' + line);
    }
  }

  // Where a point of the view is on the page, in CSS pixels, and the
  // device pixels per CSS pixel.
  async pagePoint(point) {
    const [left, top, width, height, ratio] = await this.browser.evaluate(
      `(function (r) { return [r.left, r.top, r.width, r.height, devicePixelRatio]; })` +
      `(document.getElementById('canvas').getBoundingClientRect())`);
    return { x: left + point.x * width / viewWidth, y: top + point.y * height / viewHeight, ratio };
  }

  async shows(probes) {
    const picture = decodePng(await this.browser.screenshot());
    for (const probe of probes) {
      const at = await this.pagePoint(probe.at);
      const found = picture.rgb(Math.floor(at.x * at.ratio), Math.floor(at.y * at.ratio));
      if (!probe.rgb.every((value, c) => value === found[c]))
        return false;
    }
    return true;
  }

  // Until the page's picture has not changed for a second and a half.
  async waitUntilStill(what) {
    let last = null, since = Date.now();
    await waitUntil(what + ', still', async () => {
      const shot = (await this.browser.screenshot()).toString('base64');
      if (shot !== last) {
        last = shot;
        since = Date.now();
      }
      return Date.now() - since >= 1500;
    });
  }

  // The intro, once it has stood still for a second and a half (it lasts
  // 240 frames, four seconds at least), saved as the picture of state. The
  // browser's navigation returns at the load event, by which time the
  // one-file page's program has started: on a busy machine the intro may be
  // over before it is seen still, and "<state>: missed" says so.
  async saveTheIntro(outDir, state) {
    let last = null, since = Date.now(), over = false;
    await waitUntil('the intro, still, or the exercise screen', async () => {
      const shot = await this.browser.screenshot();
      const picture = decodePng(shot);
      if (!introShown(picture)) {
        over = exerciseProbes.every(probe => {
          const found = picture.rgb(Math.floor(probe.at.x), Math.floor(probe.at.y));
          return probe.rgb.every((value, c) => value === found[c]);
        });
        last = null;
        return over;
      }
      if (last === null || !shot.equals(last)) {
        last = shot;
        since = Date.now();
      }
      return Date.now() - since >= 1500;
    });
    if (over) {
      console.log(state + ': missed');
      return;
    }
    const file = path.join(outDir, state + '.png');
    fs.writeFileSync(file, last);
    console.log('picture: ' + state + ' ' + file);
  }

  async exerciseScreenShown() {
    return await this.browser.evaluate(`!!document.getElementById('canvas')`) &&
           this.shows(exerciseProbes);
  }

  async waitForExerciseScreen() {
    await waitUntil('the exercise screen', () => this.exerciseScreenShown());
    await this.waitUntilStill('the exercise screen');
  }

  async waitForLine(line) {
    await waitUntil('the console line "' + line + '"', async () => {
      await this.readConsole();
      return this.consoleLines.includes(line);
    });
  }

  async typeDigits(digits) {
    for (let i = 0; i < digits.length; ++i) {
      await this.browser.press(digits[i]);
      await waitUntil((i + 1) + ' dots in the entry field', () => this.shows(dotProbes(i + 1)));
    }
  }

  // A click that must change the picture, which then settles.
  async clickAt(point, what) {
    const at = await this.pagePoint(point);
    const before = await this.browser.screenshot();
    await this.browser.click(at.x, at.y);
    await waitUntil(what, async () => !(await this.browser.screenshot()).equals(before));
    await this.waitUntilStill(what);
  }

  async save(outDir, state) {
    const file = path.join(outDir, state + '.png');
    fs.writeFileSync(file, await this.browser.screenshot());
    console.log('picture: ' + state + ' ' + file);
  }

  async messageShown() {
    return this.browser.evaluate(`(function (m) { return m && !m.hidden ? m.textContent : null; })` +
                                 `(document.getElementById('message'))`);
  }

  async waitForMessage() {
    let text = null;
    await waitUntil('a message on the page', async () => {
      text = await this.messageShown();
      return text !== null;
    });
    await this.readConsole();
    console.log('message: ' + JSON.stringify(text));
  }

  async typeTheBoardOf347(outDir, state) {
    await this.typeDigits('347');
    await this.browser.press('Enter');
    await this.waitForLine('Generation : 347');
    await this.waitUntilStill('the board of 347');
    await this.save(outDir, state);
  }
}

// The page's address: the one-file page from file://, or a folder served
// by nginx, stopped when the scenario ends.
async function address(page) {
  if (fs.statSync(page).isDirectory()) {
    const site = await startSite(page);
    return { url: site.url, site };
  }
  return { url: 'file://' + path.resolve(page), site: null };
}

// The split page's folder with the bytes of one of its files, inside
// plavorin.data, all zero: a file damaged on the server.
function damage(folder, asset) {
  const script = fs.readFileSync(path.join(folder, 'plavorin.js'), 'utf8');
  // The file list is JSON in emscripten 3.1.6 (Debian 12), a minified
  // object literal with bare keys in 3.1.69 (Debian 13).
  const entry = new RegExp('"?filename"?: ?"' + asset.replace(/[.]/g, '[.]') +
                           '", ?"?start"?: ?(\\d+), ?"?end"?: ?(\\d+)').exec(script);
  if (!entry)
    throw new Error(asset + ' is not listed in plavorin.js');
  const dataFile = path.join(folder, 'plavorin.data');
  const data = fs.readFileSync(dataFile);
  data.fill(0, Number(entry[1]), Number(entry[2]));
  fs.writeFileSync(dataFile, data);
}

// What the browser shows instead of the program, in a few words.
async function whatShows(run) {
  const message = await run.messageShown().catch(() => null);
  if (message !== null)
    return 'the page shows ' + JSON.stringify(message);
  const facts = await run.browser.evaluate(
    `[document.documentURI, document.body ? document.body.innerText : '',
      !!document.getElementById('canvas')]`)
    .catch(error => ['?', error.message, false]);
  if (facts[2])
    return 'the page is there but its exercise screen is not';
  const text = facts[1].replace(/\s+/g, ' ').trim().slice(0, 160);
  return `the browser shows its own page ${JSON.stringify(text)} (${facts[0].slice(0, 60)})`;
}

const scenarios = {
  async session(run, page, outDir) {
    const { url, site } = await address(page);
    await run.browser.open(url);
    await run.saveTheIntro(outDir, 'intro');
    await run.waitForExerciseScreen();
    await run.save(outDir, 'empty');
    await run.typeTheBoardOf347(outDir, 'board-347');
    for (const question of layout.questions)
      await run.clickAt(question, 'a digit revealed');
    await run.save(outDir, 'revealed-347');
    await run.readConsole();
    if (site)
      await site.stop();
  },

  async message(run, page) {
    const { url, site } = await address(page);
    await run.browser.open(url);
    await run.waitForMessage();
    if (site)
      await site.stop();
  },

  async damaged(run, folder, asset) {
    damage(folder, asset);
    const site = await startSite(folder);
    await run.browser.open(site.url);
    await run.waitForMessage();
    await site.stop();
  },

  // The site visited once, then reloaded with its server stopped: a
  // service worker that controls the page serves it from its cache.
  async offline(run, folder, outDir) {
    const site = await startSite(folder);
    await run.browser.open(site.url);
    await run.waitForExerciseScreen();
    // A worker that the page registered controls the pages opened once it
    // is active: the next visit, still online, is the first it serves.
    const registered = await run.browser.evaluate(
      `navigator.serviceWorker ? navigator.serviceWorker.getRegistration().then(r => !!r) : false`);
    let controlled = false;
    if (registered) {
      await waitUntil('the service worker active', () => run.browser.evaluate(
        `navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))`));
      await run.browser.reload();
      await run.waitForExerciseScreen();
      await waitUntil('the service worker in control', async () => {
        controlled = await run.browser.evaluate(`!!navigator.serviceWorker.controller`);
        return controlled;
      });
    }
    console.log('service worker: ' + (controlled ? 'controls the page' : 'none'));
    await run.readConsole();
    await site.stop();
    console.log('server: stopped');
    // The document before the reload, told apart from the one after.
    await run.browser.evaluate(`window.plavorinBeforeReload = true`);
    let refused = '';
    await run.browser.reload().catch(error => {
      refused = ' (the reload: ' + error.message.split('\n')[0].split(' #')[0].slice(0, 160) + ')';
    });
    // The program's screen, or anything else that has settled: a page of
    // the browser's own, or the page's message.
    let shown = false;
    let reloaded = false;
    await waitUntil('the reloaded page', async () => {
      reloaded = await run.browser.evaluate(`!window.plavorinBeforeReload`).catch(() => false);
      if (!reloaded)
        return refused !== '';
      shown = await run.exerciseScreenShown().catch(() => false);
      if (shown)
        return true;
      const state = await run.browser.evaluate(
        `[document.readyState, !!document.getElementById('canvas')]`).catch(() => null);
      if (state === null)
        return false;
      // Firefox's error page stays "loading" for scripts.
      if (!state[1])
        return state[0] === 'complete' || refused !== '';
      return (await run.messageShown().catch(() => null)) !== null;
    });
    if (!reloaded) {
      console.log('offline reload: fails: the old page stays' + refused);
      return;
    }
    if (!shown) {
      console.log('offline reload: fails: ' + await whatShows(run) + refused);
      return;
    }
    await run.waitUntilStill('the exercise screen');
    await run.typeTheBoardOf347(outDir, 'offline-board-347');
    console.log('offline reload: runs');
  },
};

async function main(engineName, scenarioName, ...args) {
  if (!engines[engineName] || !scenarios[scenarioName]) {
    console.error('usage: node engines.js firefox|webkit session|message|damaged|offline ...');
    process.exit(2);
  }
  const webgl = !(scenarioName === 'message' && args[1] === 'no-webgl');
  const run = new Run(await engines[engineName]({ webgl }));
  try {
    await scenarios[scenarioName](run, ...args);
  } finally {
    await run.browser.close();
  }
}

main(...process.argv.slice(2)).then(() => process.exit(0), error => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
