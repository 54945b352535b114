// The three engines that the web tests drive, behind one small interface.
// launchEngine(name, options) starts one and resolves, once its page is
// ready, to an object with:
//     name                  as given: chromium (Debian's headless shell),
//                           chromium-full (its full Chromium, new headless
//                           mode), firefox (Firefox ESR) or webkit (WebKitGTK)
//     open(url)             navigates; returns at the document's load event
//     reload()              the same, for the document shown
//     followNavigation()    after a navigation the page made itself, once
//                           its new document has loaded: what open and
//                           reload do after theirs (the hooks, the focus)
//     screenshot()          the view, a PNG in a Buffer
//     press(key)            one key as puppeteer names it ('3', 'Enter', 'Tab',
//                           'Space', 'Escape', 'ArrowLeft', ...), modifiers
//                           first ('Shift+Tab')
//     click(x, y)           the mouse's left button at a point of the view,
//                           in CSS pixels
//     tap(x, y)             a touch there (WebKitGTK gives the page mouse
//                           events for it)
//     evaluate(expression)  the value of an expression in the page, a
//                           promise's once it settles
//     takeConsole()         what the page logged since the last call, as
//                           { type, text }: console calls ('log', 'error',
//                           'warn', ...) and uncaught errors ('pageerror')
//     close()
//     extras                what only some engines have: page, puppeteer's
//                           Page (Chromium and Firefox); cdp(), a DevTools
//                           protocol session (Chromium)
// options:
//     viewport       { width, height, deviceScaleFactor, hasTouch, isMobile },
//                    950 x 750 at scale 1 by default; WebKitGTK sizes its
//                    window and knows scale 1 only
//     profile        a folder kept from one run to the next, the service
//                    worker and its caches with it (not WebKitGTK)
//     webgl          false: the engine offers the page no WebGL
//     args           more of Chromium's switches (Chromium only)
//     beforeScripts  script sources run in every document before its own
//                    (not WebKitGTK: its driver has no way to)
//
// Every document also gets pageHook: a violation of its
// Content-Security-Policy logged as an error, and window.drawCalls, the
// WebGL draw calls made. Chromium and Firefox run it before the page's
// scripts; WebKitGTK's driver, plain W3C WebDriver without BiDi, can put
// scripts in only once navigation returns, at the load event: there the
// console is read by a hook put in with it, and lines logged before the
// load event are missed.
'use strict';
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { sleep, waitUntil } = require('./waits');
const { viewWidth, viewHeight } = require('./page-layout');

// Generous on a machine whose two cores are shared: a browser takes up to
// half a minute to start there, and SwiftShader or llvmpipe draws on the
// processor.
const deadlineMs = 240000;

const pageHook = `(function () {
  if (window.drawCalls !== undefined)
    return;
  document.addEventListener('securitypolicyviolation', function (event) {
    console.error('Content-Security-Policy violation: ' + event.violatedDirective + ' ' +
                  event.blockedURI + ' ' + event.sourceFile + ':' + event.lineNumber);
  });
  window.drawCalls = 0;
  ['drawArrays', 'drawElements'].forEach(function (name) {
    [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (context) {
      if (!context)
        return;
      var original = context.prototype[name];
      context.prototype[name] = function () {
        ++window.drawCalls;
        return original.apply(this, arguments);
      };
    });
  });
})()`;

// 'Shift+Tab' as its modifiers and its key; '+' alone is a key.
function splitKey(key) {
  const names = key.length > 1 ? key.split('+') : [key];
  return { modifiers: names.slice(0, -1), key: names[names.length - 1] };
}

const defaultViewport = { width: viewWidth, height: viewHeight, deviceScaleFactor: 1 };

// --- Chromium and Firefox, through puppeteer-core ---------------------------

function chromiumLaunch(options, full) {
  return {
    headless: full ? true : 'shell',
    executablePath: full ? '/usr/lib/chromium/chromium'
                         : '/usr/lib/chromium/chromium-headless-shell',
    userDataDir: options.profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run',
           ...(options.webgl === false ? ['--disable-webgl'] : []), ...(options.args || [])],
  };
}

// Headless, Firefox gets no WebGL on a machine without a GPU: it opens a
// window on the X display of DISPLAY.
function firefoxLaunch(options) {
  if (options.args)
    throw new Error('Chromium\'s switches given to Firefox');
  return {
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: options.profile,
    extraPrefsFirefox: options.webgl === false ? { 'webgl.disabled': true } : {},
  };
}

// Firefox starts with its address bar focused, and its driver's
// navigation leaves it so: the page gets the driver's keys but never the
// focus, so no focus event comes, and Space or Enter on a focused button
// clicks nothing. F6 on its window, as a person would press it, moves the
// focus from pane to pane: one press at a time, each given ten seconds to
// land, until the page has it.
async function focusFirefoxPage(page) {
  const hasFocus = () => page.evaluate('document.hasFocus()');
  const firefox = String(page.browser().process().pid);
  const quiet = { stdio: ['ignore', 'pipe', 'pipe'] };
  const deadline = Date.now() + deadlineMs;
  while (!(await hasFocus())) {
    if (Date.now() > deadline)
      throw new Error('Firefox\'s page never took the focus');
    const window = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', firefox,
                                            '--class', 'firefox'], quiet).toString().split('\n')[0];
    execFileSync('xdotool', ['key', '--window', window, 'F6'], quiet);
    const landed = Date.now() + 10000;
    while (Date.now() < landed && !(await hasFocus()))
      await sleep(100);
  }
}

async function launchPuppeteer(name, options) {
  const settings = name === 'firefox' ? firefoxLaunch(options)
                                      : chromiumLaunch(options, name === 'chromium-full');
  const browser = await puppeteer.launch({ ...settings, protocolTimeout: deadlineMs,
                                           timeout: deadlineMs });
  const pages = await browser.pages();
  const page = pages.length ? pages[0] : await browser.newPage();
  page.setDefaultTimeout(deadlineMs);
  await page.setViewport(options.viewport || defaultViewport);
  const messages = [];
  page.on('console', message => messages.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', error => messages.push({ type: 'pageerror', text: error.message }));
  for (const script of [pageHook, ...(options.beforeScripts || [])])
    await page.evaluateOnNewDocument(script);
  const focused = () => name === 'firefox' ? focusFirefoxPage(page) : Promise.resolve();
  const extras = { page };
  if (name !== 'firefox')
    extras.cdp = () => page.createCDPSession();
  return {
    name,
    extras,
    async open(url) {
      await page.goto(url);
      await focused();
    },
    async reload() {
      await page.reload();
      await focused();
    },
    followNavigation: focused,
    async screenshot() { return Buffer.from(await page.screenshot()); },
    async press(key) {
      const { modifiers, key: main } = splitKey(key);
      for (const modifier of modifiers)
        await page.keyboard.down(modifier);
      // Firefox's driver knows the space bar by its character only.
      await page.keyboard.press(main === 'Space' ? ' ' : main);
      for (const modifier of modifiers.reverse())
        await page.keyboard.up(modifier);
    },
    async click(x, y) {
      await page.mouse.move(x, y);
      await page.mouse.click(x, y);
    },
    async tap(x, y) { await page.touchscreen.tap(x, y); },
    evaluate(expression) { return page.evaluate(expression); },
    async takeConsole() { return messages.splice(0); },
    async close() { await browser.close(); },
  };
}

// --- WebKitGTK's MiniBrowser, through WebKitWebDriver -----------------------

// Lines the page logs, kept for the driver to take, with its uncaught
// errors; put in after pageHook.
const consoleHook = `(function () {
  if (window.plavorinConsole)
    return;
  var kept = window.plavorinConsole = [];
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      kept.push({ type: type, text: Array.prototype.join.call(arguments, ' ') });
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (event) {
    kept.push({ type: 'pageerror', text: String(event.message) });
  });
})()`;

// A port nothing listens on now, on 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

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

// WebKitWebDriver on a free port, once it answers; a port taken between its
// choice and the driver's bind is tried again.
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
    const stop = async () => {
      driver.kill('SIGTERM');
      await exited;
      process.removeListener('exit', stopAtExit);
    };
    const deadline = Date.now() + deadlineMs;
    while (!ended && Date.now() < deadline) {
      const ready = await webDriverCall(port, 'GET', '/status').then(
        status => status && status.ready, () => false);
      if (ready)
        return { port, stop };
      await sleep(100);
    }
    await stop();
  }
  throw new Error('WebKitWebDriver did not start');
}

// WebDriver's values for the keys that are not characters.
const webDriverKeys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Escape: '\uE00C', Space: ' ', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Meta: '\uE03D',
};

function webDriverKey(name) {
  const value = webDriverKeys[name] || name;
  if ([...value].length !== 1)
    throw new Error('no WebDriver value for the key ' + name);
  return value;
}

function pointerActions(pointerType, x, y) {
  return { actions: [{
    type: 'pointer', id: pointerType, parameters: { pointerType }, actions: [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] };
}

function webKitSettings(options) {
  for (const option of ['profile', 'args', 'beforeScripts'])
    if (options[option])
      throw new Error('WebKitGTK\'s driver takes no ' + option);
  const viewport = { ...defaultViewport, ...options.viewport };
  if (viewport.deviceScaleFactor !== 1)
    throw new Error('WebKitGTK\'s window has a pixel ratio of 1 only');
  const args = ['--automation'];
  if (options.webgl === false)
    args.push('--enable-webgl=false');
  return { viewport, args };
}

async function launchWebKit(name, options) {
  const { viewport, args } = webKitSettings(options);
  const driver = await startWebDriver();
  const session = await webDriverCall(driver.port, 'POST', '/session', {
    capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser(), args },
      // Navigation returns at the document's load event, and the hooks go
      // in then. (With the "eager" strategy, WebKitWebDriver 2.50 never
      // answers the next script.)
      pageLoadStrategy: 'normal',
      timeouts: { script: deadlineMs, pageLoad: deadlineMs },
    } },
  }).catch(async error => {
    await driver.stop();
    throw error;
  });
  const base = '/session/' + session.sessionId;
  const call = (method, where, body) => webDriverCall(driver.port, method, base + where, body);
  const evaluate = expression => call('POST', '/execute/sync',
                                      { script: `return (${expression});`, args: [] });
  const messages = [];
  // What the document logged, kept before it goes.
  const keepConsole = async () => {
    messages.push(...await evaluate('window.plavorinConsole ? window.plavorinConsole.splice(0) : []'));
  };
  const hook = async () => {
    await evaluate(pageHook);
    await evaluate(consoleHook);
  };
  const perform = actions => call('POST', '/actions', actions);

  // The window's frame and toolbar take some of its height: the view, not
  // the window, must have the size asked for. A size asked for reaches the
  // view some time later, and the window's and the view's sizes read one
  // after the other may be of two moments: the window is given its frame's
  // size plus the view's as long as the view is not right.
  let rect = { width: viewport.width, height: viewport.height };
  await call('POST', '/window/rect', rect);
  await waitUntil('WebKitGTK\'s view at ' + viewport.width + ' x ' + viewport.height, async () => {
    const inner = await evaluate('[innerWidth, innerHeight]');
    if (inner[0] === viewport.width && inner[1] === viewport.height)
      return true;
    const outer = await call('GET', '/window/rect');
    const wanted = { width: outer.width + viewport.width - inner[0],
                     height: outer.height + viewport.height - inner[1] };
    if (wanted.width !== rect.width || wanted.height !== rect.height) {
      rect = wanted;
      await call('POST', '/window/rect', rect);
    }
    return false;
  }, 60000);

  return {
    name,
    extras: {},
    async open(url) {
      await call('POST', '/url', { url });
      await hook();
    },
    async reload() {
      await keepConsole();
      await call('POST', '/refresh', {});
      await hook();
    },
    followNavigation: hook,
    async screenshot() { return Buffer.from(await call('GET', '/screenshot'), 'base64'); },
    async press(key) {
      const { modifiers, key: main } = splitKey(key);
      const values = [...modifiers, main].map(webDriverKey);
      await perform({ actions: [{ type: 'key', id: 'keyboard', actions: [
        ...values.map(value => ({ type: 'keyDown', value })),
        ...values.reverse().map(value => ({ type: 'keyUp', value }))] }] });
    },
    async click(x, y) { await perform(pointerActions('mouse', x, y)); },
    async tap(x, y) { await perform(pointerActions('touch', x, y)); },
    evaluate,
    async takeConsole() {
      await keepConsole();
      return messages.splice(0);
    },
    async close() {
      await call('DELETE', '').catch(() => {});
      await driver.stop();
    },
  };
}

const launchers = {
  chromium: launchPuppeteer, 'chromium-full': launchPuppeteer, firefox: launchPuppeteer,
  webkit: launchWebKit,
};

function launchEngine(name, options = {}) {
  if (!launchers[name])
    throw new Error('no engine ' + name + ': ' + Object.keys(launchers).join(', '));
  return launchers[name](name, options);
}

module.exports = { launchEngine, engineNames: Object.keys(launchers), deadlineMs };
