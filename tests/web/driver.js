// Drives a page of the browser build in Debian's headless Chromium for the
// web tests (WebPageTest.cpp), which judge what it reports:
//     node driver.js session PAGE OUTDIR   intro, 3 4 7 Enter, the three "?"
//     node driver.js rest PAGE OUTDIR      the board of 347, 10 s at rest, then 52 Enter
//     node driver.js pace PAGE RATE        the intro and its fade, animation frames at RATE Hz
//     node driver.js tablet PAGE OUTDIR DIGITS
//     node driver.js damaged FOLDER ASSET  the split page served with ASSET zeroed
//     node driver.js viewport PAGE OUTDIR WIDTH HEIGHT  the exercise screen in
//                                          a window of that size
//   and the site (the split page) at the URL of the test's nginx:
//     node driver.js site PROFILE URL OUTDIR      the first visits, the manifest
//     node driver.js offline PROFILE URL OUTDIR   a visit with the server stopped
//     node driver.js update PROFILE URL OUTDIR VERSION   two visits to a new version
//     node driver.js refused URL insecure|refused OUTDIR  no service worker
//     node driver.js taps URL                     a double tap on a tablet
// PROFILE is a browser profile kept from one run to the next.
// It prints one line per fact: "console: <line>" for each line the program
// writes, "picture: <state> <png>", "draws before rest: <n>", "draws at rest: <n>",
// "callbacks at rest: <n> (<by kind>)", "message: <json>", "intro ms: <ms>",
// "fade ms: <ms>", and on the tablet, what the page holds after the digits
// were typed: "focused", "field values", "page text", "title", "url";
// "csp violation: <report>" for anything the page's Content-Security-Policy
// refused. Every wait ends on what the page shows, and fails only at its
// deadline.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { decodePng } = require('./png');
const waits = require('./waits');
const { sleep } = waits;
const puppeteer = require('puppeteer-core');

const { viewWidth, viewHeight, layout, exerciseProbes, dotProbes } = require('./page-layout');
// Generous on a machine whose two cores are shared: the intro alone takes
// 5 s on a quiet one, and SwiftShader draws on the processor.
const deadlineMs = 180000;

const consoleLines = [];

// Every callback that a timer, an animation frame or a message runs in the
// page, counted from before its scripts: a page at rest runs none.
function countCallbacks() {
  const counts = window.pageCallbacks = {};
  function counted(kind, callback) {
    if (typeof callback !== 'function')
      return callback;
    return function () {
      counts[kind] = (counts[kind] || 0) + 1;
      return callback.apply(this, arguments);
    };
  }
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback',
                      'queueMicrotask']) {
    const original = window[name];
    if (!original)
      continue;
    window[name] = function (callback, ...rest) {
      return original.call(window, counted(name, callback), ...rest);
    };
  }
  for (const [target, kind] of [[MessagePort.prototype, 'MessagePort'],
                                [Window.prototype, 'postMessage'],
                                [Worker.prototype, 'Worker']]) {
    const original = target.postMessage;
    target.postMessage = function () {
      counts[kind] = (counts[kind] || 0) + 1;
      return original.apply(this, arguments);
    };
  }
}

// Animation frames at rate Hz, with the times of such a screen, from before
// the page's scripts: a timer per frame runs the frame's callbacks with a
// time one period after the last, whatever the machine's speed. Each frame
// that draws is noted with its time and its draw calls (window.drawingFrames).
function animationFramesAt(rate) {
  const period = 1000 / rate;
  let callbacks = [];
  let time = null;
  let timer = null;
  window.drawingFrames = [];
  function frame() {
    timer = null;
    time = time === null ? performance.now() : time + period;
    const running = callbacks;
    callbacks = [];
    const before = window.drawCalls;
    for (const callback of running)
      callback(time);
    if (window.drawCalls > before)
      window.drawingFrames.push([time, window.drawCalls - before]);
  }
  window.requestAnimationFrame = function (callback) {
    callbacks.push(callback);
    if (timer === null)
      timer = setTimeout(frame, period);
    return callbacks.length;
  };
  window.cancelAnimationFrame = function () {};
}

// Debian's full Chromium, in its new headless mode, where the test can ask
// it whether the site installs: the headless shell answers that any page
// does.
const fullChromium = '/usr/lib/chromium/chromium';

// options: profile, a folder kept between runs (the service worker and its
// caches with it); args, more of Chromium's switches; full, Debian's full
// Chromium in place of the headless shell; beforeScripts, functions with
// their arguments run in the page before its own scripts.
async function launch(viewport, options = {}) {
  const browser = await puppeteer.launch({
    headless: options.full ? true : 'shell',
    executablePath: options.full ? fullChromium : '/usr/lib/chromium/chromium-headless-shell',
    userDataDir: options.profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', ...(options.args || [])],
    protocolTimeout: deadlineMs,
  });
  const page = await browser.newPage();
  await preparePage(page, viewport, options.beforeScripts || []);
  return { browser, page };
}

async function preparePage(page, viewport, beforeScripts = []) {
  page.setDefaultTimeout(deadlineMs);
  await page.setViewport(viewport);
  page.on('console', message => {
    // Chromium's own report of a refused load, or the page's event below.
    if (/Content[- ]Security[- ]Policy/i.test(message.text()))
      console.log('csp violation: ' + message.text());
    if (message.type() !== 'log')
      return;
    consoleLines.push(message.text());
    console.log('console: ' + message.text());
  });
  page.on('pageerror', error => console.error('page error: ' + error.message));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', event => {
      console.error('Content-Security-Policy violation: ' + event.violatedDirective + ' ' +
                    event.blockedURI + ' ' + event.sourceFile + ':' + event.lineNumber);
    });
  });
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
  for (const [script, ...args] of beforeScripts)
    await page.evaluateOnNewDocument(script, ...args);
}

function waitUntil(what, condition) {
  return waits.waitUntil(what, condition, deadlineMs);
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

// The colours of the page's screenshot at points of the view.
async function colours(page, points) {
  const image = decodePng(Buffer.from(await page.screenshot()));
  const ratio = await page.evaluate(() => devicePixelRatio);
  const found = [];
  for (const point of points) {
    const at = await pagePoint(page, point);
    found.push(image.rgb(Math.floor(at.x * ratio), Math.floor(at.y * ratio)));
  }
  return found;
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

// --- The site, served by the test's nginx -------------------------------

const deskView = { width: viewWidth, height: viewHeight, deviceScaleFactor: 1 };

async function openSite(page, url) {
  await page.goto(url);
  await waitForExerciseScreen(page);
}

async function typeAndGenerate(page, digits) {
  await typeDigits(page, digits);
  await page.keyboard.press('Enter');
  await waitForLine('Generation : ' + digits);
  await waitUntilStill(page, 'the board of ' + digits);
}

// A file of the site as the server gives it: its type, and a PNG's size.
async function fetchFile(url) {
  const response = await fetch(url);
  const body = Buffer.from(await response.arrayBuffer());
  const isPng = body.length > 24 && body.toString('latin1', 1, 4) === 'PNG';
  return { status: response.status, type: response.headers.get('content-type'),
           size: isPng ? body.readUInt32BE(16) + 'x' + body.readUInt32BE(20) : 'not a PNG' };
}

// The manifest as Chromium read it for the page, and each of its icons and
// the apple-touch-icon as the server gives them: one line each.
async function printManifest(page) {
  const client = await page.createCDPSession();
  const manifest = await client.send('Page.getAppManifest');
  console.log('manifest errors: ' + JSON.stringify(manifest.errors.map(error => error.message)));
  const data = JSON.parse(manifest.data);
  for (const field of ['name', 'short_name', 'lang', 'description', 'display', 'orientation',
                       'background_color', 'theme_color'])
    console.log('manifest ' + field + ': ' + JSON.stringify(data[field]));
  for (const field of ['start_url', 'scope'])
    console.log('manifest ' + field + ': ' + new URL(data[field], manifest.url).href);
  for (const icon of data.icons) {
    const file = await fetchFile(new URL(icon.src, manifest.url).href);
    console.log('icon: ' + [icon.src, icon.purpose || 'any', icon.sizes, icon.type, file.status,
                            file.type, file.size].join(' '));
  }
  const touchIcon = await page.$eval('link[rel="apple-touch-icon"]', link => link.href);
  const file = await fetchFile(touchIcon);
  console.log('apple touch icon: ' + [path.basename(touchIcon), file.status, file.type,
                                      file.size].join(' '));
  for (const name of ['plavorin.wasm', 'plavorin.webmanifest'])
    console.log('served type of ' + name + ': ' + (await fetchFile(new URL(name, page.url()).href)).type);
  const meta = await page.evaluate(() => Object.fromEntries(
    Array.from(document.querySelectorAll('meta[name]'), tag => [tag.name, tag.content])));
  for (const name of ['apple-mobile-web-app-title', 'apple-mobile-web-app-capable',
                      'mobile-web-app-capable', 'apple-mobile-web-app-status-bar-style'])
    console.log('meta ' + name + ': ' + JSON.stringify(meta[name]));
  await client.detach();
}

async function printInstallability(page) {
  const client = await page.createCDPSession();
  const answer = await client.send('Page.getInstallabilityErrors');
  console.log('installability errors: ' +
              JSON.stringify(answer.installabilityErrors.map(error => error.errorId)));
  await client.detach();
}

function workerState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
      controlled: Boolean(navigator.serviceWorker.controller),
      active: Boolean(registration && registration.active &&
                      registration.active.state === 'activated'),
      waiting: Boolean(registration && (registration.waiting || registration.installing)),
      caches: await caches.keys(),
    };
  });
}

async function printWorker(page, when) {
  const state = await workerState(page);
  console.log('controlled ' + when + ': ' + state.controlled);
  console.log('caches ' + when + ': ' + JSON.stringify(state.caches));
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

  async rest(pageFile, outDir) {
    const { browser, page } = await launch({ width: viewWidth, height: viewHeight,
                                             deviceScaleFactor: 1 },
                                           { beforeScripts: [[countCallbacks]] });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    await typeDigits(page, '347');
    await page.keyboard.press('Enter');
    await waitForLine('Generation : 347');
    await waitUntilStill(page, 'the board of 347');
    const before = await page.evaluate(() => [window.drawCalls, Object.assign({}, window.pageCallbacks)]);
    await sleep(10000);
    const after = await page.evaluate(() => [window.drawCalls, Object.assign({}, window.pageCallbacks)]);
    console.log('draws before rest: ' + before[0]);
    console.log('draws at rest: ' + (after[0] - before[0]));
    const kinds = Object.keys(after[1]).filter(kind => after[1][kind] !== (before[1][kind] || 0));
    const total = kinds.reduce((sum, kind) => sum + after[1][kind] - (before[1][kind] || 0), 0);
    console.log('callbacks at rest: ' + total + ' (' +
                kinds.map(kind => kind + ' ' + (after[1][kind] - (before[1][kind] || 0))).join(', ') + ')');
    console.log('callbacks before rest: ' +
                Object.values(before[1]).reduce((sum, count) => sum + count, 0));
    // The next keys are answered as before.
    await typeDigits(page, '52');
    await page.keyboard.press('Enter');
    await waitForLine('Generation : 52');
    await waitUntilStill(page, 'the board of 52');
    await save(page, outDir, 'after-rest');
    await browser.close();
  },

  async pace(pageFile, rate) {
    const { browser, page } = await launch({ width: viewWidth, height: viewHeight,
                                             deviceScaleFactor: 1 },
                                           { beforeScripts: [[animationFramesAt, Number(rate)]] });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    const frames = await page.evaluate(() => window.drawingFrames);
    // The intro draws a few shapes a frame, the exercise screen many more;
    // its first frame is the intro's last.
    const exercise = frames.findIndex(([, draws]) => draws >= 10);
    if (exercise <= 0)
      throw new Error('no intro then exercise screen in ' + JSON.stringify(frames));
    console.log('intro ms: ' + (frames[exercise][0] - frames[0][0]).toFixed(1));
    // After the fade the picture rests: the last frame drawn is the first
    // without the overlay.
    console.log('fade ms: ' + (frames[frames.length - 1][0] - frames[exercise][0]).toFixed(1));
    console.log('drawing frames: ' + frames.length);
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

  async viewport(pageFile, outDir, width, height) {
    const { browser, page } = await launch({ width: Number(width), height: Number(height),
                                             deviceScaleFactor: 1 });
    await page.goto('file://' + path.resolve(pageFile));
    await waitForExerciseScreen(page);
    await save(page, outDir, 'exercise');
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
    const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
                    '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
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

  // The first visits: the manifest, its icons and the server's types; the
  // service worker installed, and in control from the next visit on.
  // These three runs share one profile, in Debian's full Chromium.
  async site(profile, url, outDir) {
    const { browser, page } = await launch(deskView, { profile, full: true });
    await openSite(page, url);
    await save(page, outDir, 'site-first-visit');
    await printManifest(page);
    await printInstallability(page);
    await waitUntil('an active service worker', async () => (await workerState(page)).active);
    await page.reload();
    await waitForExerciseScreen(page);
    await printWorker(page, 'after a reload');
    await browser.close();
  },

  // The server stopped: the site still opens, and a reload runs it again.
  async offline(profile, url, outDir) {
    const { browser, page } = await launch(deskView, { profile, full: true });
    await openSite(page, url);
    await page.reload();
    await waitForExerciseScreen(page);
    await printWorker(page, 'offline');
    await typeAndGenerate(page, '347');
    await save(page, outDir, 'offline-board-347');
    await browser.close();
  },

  // Another version served at the same address: the first visit finds it and
  // takes it whole, the second shows it; then the same version in a browser
  // that never saw the first.
  async update(profile, url, outDir, newVersion) {
    const { browser, page } = await launch(deskView, { profile, full: true });
    await openSite(page, url);
    await save(page, outDir, 'update-first-visit');
    await waitUntil('the new version alone in the caches', async () => {
      const state = await workerState(page);
      return state.caches.length === 1 && state.caches[0].endsWith(' ' + newVersion) &&
             !state.waiting;
    });
    await page.reload();
    await waitForExerciseScreen(page);
    await save(page, outDir, 'update-second-visit');
    await printWorker(page, 'after the update');
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    await preparePage(fresh, deskView);
    await openSite(fresh, url);
    await save(fresh, outDir, 'update-fresh-browser');
    await browser.close();
  },

  // A browser that gives the site no service worker still runs it online:
  // "insecure", a server reached over plain http by name, where browsers
  // offer none; "refused", a registration that fails.
  async refused(url, how, outDir) {
    const site = new URL(url);
    const options = {};
    if (how === 'insecure') {
      options.args = ['--host-resolver-rules=MAP ecole.test ' + site.hostname,
                      '--disable-features=HttpsUpgrades,HttpsFirstBalancedModeAutoEnable'];
      site.hostname = 'ecole.test';
    }
    options.full = true;
    const { browser, page } = await launch(deskView, options);
    if (how === 'refused') {
      await page.evaluateOnNewDocument(() => {
        ServiceWorkerContainer.prototype.register = () =>
          Promise.reject(new DOMException('refused by the test', 'SecurityError'));
      });
    }
    await openSite(page, site.href);
    console.log('service worker offered: ' + await page.evaluate(() => 'serviceWorker' in navigator));
    await printInstallability(page);
    await typeAndGenerate(page, '347');
    await save(page, outDir, 'board-347');
    console.log('controlled: ' + await page.evaluate(
      () => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)));
    await browser.close();
  },

  // A double tap on the hundreds' « ? » of a touch tablet.
  async taps(url) {
    const { browser, page } = await launch({ width: 768, height: 1024, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
    await openSite(page, url);
    const question = await pagePoint(page, layout.questions[0]);
    const client = await page.createCDPSession();
    await client.send('Input.synthesizeTapGesture', { x: question.x, y: question.y, tapCount: 2,
                                                      gestureSourceType: 'touch' });
    for (let i = 0; i < 2; ++i)
      await page.touchscreen.tap(question.x, question.y);
    await waitUntilStill(page, 'the page after the double taps');
    const facts = await page.evaluate(() => ({
      zoom: visualViewport.scale,
      selection: String(getSelection()),
      scroll: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
    }));
    // Chromium's synthetic gestures zoom no page when headless, guarded or
    // not: what keeps a tablet's gestures off the page is read as well.
    const guards = await page.evaluate(() => {
      const read = (element, names) => names.map(name =>
        name + '=' + getComputedStyle(element).getPropertyValue(name));
      // Chromium knows no -webkit-touch-callout, Safari's alone.
      return [...read(document.body, ['position', 'overflow', 'touch-action', 'user-select',
                                       'overscroll-behavior']),
              ...read(document.getElementById('canvas'), ['touch-action', 'user-select']),
              document.querySelector('meta[name="viewport"]').content].join('; ');
    });
    console.log('touch guards: ' + guards);
    console.log('zoom: ' + facts.zoom);
    console.log('selection: ' + JSON.stringify(facts.selection));
    console.log('scroll: ' + JSON.stringify(facts.scroll));
    await browser.close();
  },
};

const [scenario, ...rest] = process.argv.slice(2);
if (!scenarios[scenario]) {
  console.error('usage: node driver.js session|rest|pace|tablet|damaged|viewport|site|offline|' +
                'update|refused|taps ...');
  process.exit(2);
}
scenarios[scenario](...rest).then(() => process.exit(0), error => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
