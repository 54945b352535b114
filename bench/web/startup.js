// Times the browser pages' start-up beside a blank page in the same browser
// run, in three engines: Chromium (Debian's headless shell, through
// puppeteer-core), Firefox ESR (under Xvfb, through puppeteer-core over
// WebDriver BiDi: headless, it gets no WebGL here) and WebKitGTK (under
// Xvfb, through WebKitWebDriver and plain WebDriver).
//
//   node startup.js --page Plavorin-<version>-web.html --site <folder>
//                   [--rounds N] [--engines chromium,firefox,webkit]
//
// --site is the split page's folder (index.html, plavorin.js, .wasm, .data),
// served by this script on 127.0.0.1 with the types a web server gives
// (application/wasm); the one-file page is opened from file://. The floor
// is reference.html, a WebGL canvas of the program's size that clears and
// draws one triangle, opened both ways. Every start is a first visit: each
// has addresses of its own, so that no cache of the browser holds anything
// of it, and in Chromium and Firefox a browser context of its own. The
// site's first visit is followed, once its service worker is active, by a
// second one at the same address, which the worker answers from its cache:
// a later visit, timed too.
//
// firstFrame.js, put at the top of each page's head, notes on the page's
// own clock, which starts at navigation, its first draw call on a canvas
// and the next animation frame, which shows it: the time of that frame is
// the start-up time. It also notes the steps on the way, given as the
// breakdown.
//
// Starts come in rounds, one start of each of the four pages a round, each
// round begun by the next page in turn. The machine is shared and its speed
// drifts within a run: each page's start is compared with the blank page's
// of the same round, opened the same way, and the median of those ratios
// is given with its 95 % interval (bootstrap), beside the ratio of the
// medians.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { pathToFileURL } = require('url');

const timeoutMs = 60000;
const viewport = { width: 950, height: 750 };
const hookName = 'firstFrame.js';
const hookFile = path.join(__dirname, hookName);

function parse(argv) {
  const options = {
    rounds: 30,
    page: null,
    site: null,
    reference: path.join(__dirname, 'reference.html'),
    engines: 'chromium,firefox,webkit',
  };
  for (let i = 0; i + 1 < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options))
      throw new Error('unknown option ' + argv[i]);
    options[name] = name === 'rounds' ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!options.page || !options.site)
    throw new Error('--page names the one-file page, --site the split page\'s folder');
  options.engines = options.engines.split(',');
  return options;
}

function withHook(html, hookAddress) {
  return html.replace(/<head>/i, '<head><script src="' + hookAddress + '"></script>');
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The site's service worker checks every file against its hash: it is told
// the hash of the page with the hook in it, so that it keeps that page.
function workerForHookedPage(worker, siteFolder, hookAddress) {
  const page = fs.readFileSync(path.join(siteFolder, 'index.html'));
  const hooked = withHook(page.toString('utf8'), hookAddress);
  return worker.toString('utf8').replace(sha256(page), sha256(Buffer.from(hooked, 'utf8')));
}

// The split page and the blank page, each start under a folder of its own.
function serve(siteFolder, referenceFile) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                  '.png': 'image/png', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1').pathname;
    const name = address.replace(/^\/start-\d+\//, '/').replace(/^\//, '') || 'index.html';
    let file;
    if (name === hookName)
      file = hookFile;
    else if (name === 'reference.html')
      file = referenceFile;
    else
      file = path.join(siteFolder, path.normalize(name));
    let body;
    try {
      body = fs.readFileSync(file);
    } catch (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (type.startsWith('text/html'))
      body = withHook(body.toString('utf8'), '/' + hookName);
    else if (name === 'service-worker.js')
      body = workerForHookedPage(body, siteFolder, '/' + hookName);
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(body);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A copy of a page in a folder of its own, beside the hook, from file://.
function fileCopy(page, folder) {
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(hookFile, path.join(folder, hookName));
  const copy = path.join(folder, path.basename(page));
  fs.writeFileSync(copy, withHook(fs.readFileSync(page, 'utf8'), hookName));
  return pathToFileURL(copy).href;
}

async function freePort() {
  const server = net.createServer();
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  await new Promise(resolve => server.close(resolve));
  return port;
}

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

// What the page noted, once its first frame is; throws at the deadline.
async function waitForMarks(evaluate) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const marks = await evaluate();
    if (marks && marks.firstFrame !== undefined)
      return marks;
    if (Date.now() > deadline)
      throw new Error('no first frame within ' + timeoutMs / 1000 + ' s');
    await sleep(50);
  }
}

// Read in the page: the marks, and when the page and its files came in.
const readMarks = `
  (function () {
    var marks = window.__startMarks;
    if (!marks || marks.firstFrame === undefined)
      return null;
    var result = Object.assign({}, marks);
    result.controlled = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    var navigation = performance.getEntriesByType('navigation')[0];
    if (navigation) {
      result.pageRead = navigation.responseEnd;
      result.pageParsed = navigation.domInteractive;
    }
    performance.getEntriesByType('resource').forEach(function (entry) {
      var match = /plavorin\\.(js|wasm|data)$/.exec(entry.name);
      if (match)
        result[match[1] + 'Read'] = entry.responseEnd;
    });
    return result;
  })()`;

// Polled in the page after its first visit: true once the site's service
// worker is active, and so answers the next visit at this address.
const readWorkerActive = `
  (function () {
    if (!navigator.serviceWorker)
      return false;
    navigator.serviceWorker.getRegistration().then(function (registration) {
      window.__workerActive = !!(registration && registration.active &&
                                 registration.active.state === 'activated');
    });
    return window.__workerActive === true;
  })()`;

async function waitForWorker(evaluate) {
  const deadline = Date.now() + timeoutMs;
  while (!(await evaluate())) {
    if (Date.now() > deadline)
      throw new Error('no active service worker within ' + timeoutMs / 1000 + ' s');
    await sleep(50);
  }
}

// A first visit, then, where later is given, a second visit at the same
// address once the service worker is active: its marks go to later.
async function visit(navigate, evaluate, later) {
  await navigate();
  const marks = await waitForMarks(() => evaluate(readMarks));
  if (later) {
    await waitForWorker(() => evaluate(readWorkerActive));
    await navigate();
    const again = await waitForMarks(() => evaluate(readMarks));
    if (!again.controlled)
      throw new Error('the second visit was not answered by the service worker');
    later.push(again);
  }
  return marks;
}

// --- Engines ---

async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', chunk => {
      text += chunk;
      if (text.includes('\n'))
        resolve(text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended')));
  });
  return { display: ':' + number, stop: () => xvfb.kill() };
}

function puppeteerEngine(name, launchOptions) {
  const puppeteer = require('puppeteer-core');
  let browser = null;
  return {
    name,
    async open() {
      browser = await puppeteer.launch(Object.assign({ protocolTimeout: timeoutMs }, launchOptions));
      this.version = await browser.version();
    },
    async start(url, later) {
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport(viewport);
        const errors = [];
        page.on('pageerror', error => errors.push(error.message));
        const marks = await visit(
          () => page.goto(url, { waitUntil: 'domcontentloaded', timeout: timeoutMs }),
          (text) => page.evaluate(text), later);
        if (errors.length > 0)
          throw new Error(errors.join('; '));
        return marks;
      } finally {
        await context.close();
      }
    },
    async close() {
      if (browser)
        await browser.close();
    },
  };
}

// Plain WebDriver over HTTP, as WebKitWebDriver speaks it.
function webDriverEngine(name, driverPath, capabilities, display) {
  let driver = null;
  let base = null;
  async function call(method, address, body) {
    const response = await fetch(base + address, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok)
      throw new Error(method + ' ' + address + ': ' + JSON.stringify(reply.value));
    return reply.value;
  }
  const script = (text) => call('POST', '/execute/sync', { script: 'return ' + text.trim(), args: [] });
  return {
    name,
    async open() {
      const port = await freePort();
      driver = spawn(driverPath, ['--port=' + port, '--host=127.0.0.1'],
                     { stdio: 'ignore', env: Object.assign({}, process.env, { DISPLAY: display }) });
      base = 'http://127.0.0.1:' + port;
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        try {
          await fetch(base + '/status');
          break;
        } catch (error) {
          if (Date.now() > deadline)
            throw new Error(driverPath + ' did not answer');
          await sleep(100);
        }
      }
      const session = await call('POST', '/session',
                                 { capabilities: { alwaysMatch: capabilities } });
      base += '/session/' + session.sessionId;
      this.version = session.capabilities.browserName + ' ' + session.capabilities.browserVersion;
      // The page's view at 950 x 750: the window's frame and toolbar around it.
      await call('POST', '/window/rect', { width: viewport.width, height: viewport.height });
      const inner = await script('[window.innerWidth, window.innerHeight]');
      await call('POST', '/window/rect', { width: 2 * viewport.width - inner[0],
                                           height: 2 * viewport.height - inner[1] });
    },
    async start(url, later) {
      await call('POST', '/url', { url: 'about:blank' });
      return visit(() => call('POST', '/url', { url }), script, later);
    },
    async close() {
      if (base && base.includes('/session/'))
        await call('DELETE', '').catch(() => {});
      if (driver)
        driver.kill();
    },
  };
}

function findMiniBrowser() {
  for (const folder of fs.readdirSync('/usr/lib')) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const candidate = path.join('/usr/lib', folder, version, 'MiniBrowser');
      if (fs.existsSync(candidate))
        return candidate;
    }
  }
  throw new Error('no MiniBrowser: apt-get install webkit2gtk-driver');
}

function makeEngine(name, display) {
  const chromiumArgs = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync', '--no-first-run'];
  if (name === 'chromium')
    return puppeteerEngine('Chromium', {
      headless: 'shell', executablePath: '/usr/lib/chromium/chromium-headless-shell',
      args: chromiumArgs });
  if (name === 'firefox')
    return puppeteerEngine('Firefox', {
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
      env: Object.assign({}, process.env, { DISPLAY: display }),
      extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false } });
  if (name === 'webkit')
    return webDriverEngine('WebKitGTK', '/usr/bin/WebKitWebDriver', {
      'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
    }, display);
  throw new Error('unknown engine ' + name);
}

// --- Figures ---

function quantile(values, q) {
  if (values.length === 0)
    return NaN;
  const sorted = values.slice().sort((a, b) => a - b);
  const rank = q * (sorted.length - 1);
  const below = Math.floor(rank);
  if (below + 1 >= sorted.length)
    return sorted[sorted.length - 1];
  return sorted[below] + (rank - below) * (sorted[below + 1] - sorted[below]);
}

const median = (values) => quantile(values, 0.5);

// A small seeded generator (mulberry32), so that a run prints the same
// interval for the same figures.
function seededRandom(seed) {
  let state = seed >>> 0;
  return function () {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The 95 % interval of the median, by resampling with replacement
// (percentile bootstrap), as the process benchmark gives it.
function medianInterval(values) {
  const random = seededRandom(12345);
  const medians = [];
  for (let i = 0; i < 2000; ++i)
    medians.push(median(values.map(() => values[Math.floor(random() * values.length)])));
  return [quantile(medians, 0.025), quantile(medians, 0.975)];
}

function loadAverage() {
  return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

const steps = [
  ['pageRead', 'page read'], ['pageParsed', 'page parsed'], ['jsRead', 'plavorin.js read'],
  ['wasmRead', 'plavorin.wasm read'], ['dataRead', 'plavorin.data read'],
  ['script', 'program script added'], ['compileStart', 'WebAssembly: compiling'],
  ['compileEnd', 'WebAssembly: compiled/instantiated'], ['contextStart', 'WebGL context: asked'],
  ['contextEnd', 'WebGL context: made'], ['mainStart', 'program\'s main starts'],
  ['firstCall', 'first call on the canvas'],
  ['firstDraw', 'first drawing on the canvas'], ['firstFrame', 'first drawing shown'],
];

function printEngine(engine, subjects, loads) {
  console.log(`\n${engine.version}: ${subjects[0].marks.length} rounds, load average ` +
              `(1, 5, 15 min) before ${loads[0]}, after ${loads[1]}`);
  const row = (name, text) => '  ' + name.padEnd(22) + text;
  console.log(row('', 'navigation to the first drawing shown, ms: median [quartiles] (range)'));
  for (const s of subjects) {
    const times = s.marks.map(m => m.firstFrame);
    console.log(row(s.name, `${median(times).toFixed(1)} [${quantile(times, 0.25).toFixed(1)}-` +
                    `${quantile(times, 0.75).toFixed(1)}] (${Math.min(...times).toFixed(1)}-` +
                    `${Math.max(...times).toFixed(1)})`));
  }
  for (const s of subjects.filter(s => s.floor)) {
    const ratios = s.marks.map((m, i) => m.firstFrame / s.floor.marks[i].firstFrame);
    const [low, high] = medianInterval(ratios);
    const ownMedian = median(s.marks.map(m => m.firstFrame));
    const floorMedian = median(s.floor.marks.map(m => m.firstFrame));
    console.log(`  ${s.name} against ${s.floor.name}: ${median(ratios).toFixed(2)} x ` +
                `(95 % interval ${low.toFixed(2)}-${high.toFixed(2)}, quartiles ` +
                `${quantile(ratios, 0.25).toFixed(2)}-${quantile(ratios, 0.75).toFixed(2)}); ` +
                `ratio of the medians ${(ownMedian / floorMedian).toFixed(2)} x, ` +
                `+${(ownMedian - floorMedian).toFixed(1)} ms`);
  }
  console.log('  breakdown, median ms from navigation:');
  console.log('  ' + ''.padEnd(30) + subjects.map(s => s.name.padStart(18)).join(''));
  for (const [key, label] of steps) {
    const cells = subjects.map(s => {
      const values = s.marks.map(m => m[key]).filter(v => typeof v === 'number' && v > 0);
      return (values.length ? median(values).toFixed(1) : '-').padStart(18);
    });
    if (cells.some(cell => cell.trim() !== '-'))
      console.log('  ' + label.padEnd(30) + cells.join(''));
  }
}

async function runEngine(name, options, server, display) {
  const engine = makeEngine(name, display);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'plavorin-bench-'));
  const origin = 'http://127.0.0.1:' + server.address().port;
  const referenceHttp = { name: 'blank page, http', marks: [],
                          url: n => `${origin}/start-${n}/reference.html` };
  const referenceFile = { name: 'blank page, file', marks: [],
                          url: n => fileCopy(options.reference, path.join(scratch, 'start-' + n)) };
  const siteLater = { name: 'site, later visit', marks: [], floor: referenceHttp };
  const site = { name: 'site', marks: [], floor: referenceHttp, later: siteLater,
                 url: n => `${origin}/start-${n}/index.html` };
  const oneFile = { name: 'one file', marks: [], floor: referenceFile,
                    url: n => fileCopy(options.page, path.join(scratch, 'start-' + n)) };
  const subjects = [referenceHttp, site, referenceFile, oneFile];
  let start = 0;
  try {
    await engine.open();
    const loadBefore = loadAverage();
    for (let round = 0; round < options.rounds; ++round) {
      for (let turn = 0; turn < subjects.length; ++turn) {
        const subject = subjects[(round + turn) % subjects.length];
        ++start;
        try {
          subject.marks.push(await engine.start(subject.url(start),
                                                subject.later && subject.later.marks));
        } catch (error) {
          throw new Error(`${engine.name}, ${subject.name}: ${error.message || error}`);
        }
        fs.rmSync(path.join(scratch, 'start-' + start), { recursive: true, force: true });
      }
    }
    subjects.splice(2, 0, siteLater);
    printEngine(engine, subjects, [loadBefore, loadAverage()]);
  } finally {
    await engine.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

async function main() {
  const options = parse(process.argv.slice(2));
  const server = await serve(path.resolve(options.site), path.resolve(options.reference));
  let display = null;
  try {
    console.log(`Page start-up: ${options.rounds} rounds, each engine in one run; the site ` +
                `from http://127.0.0.1, the one-file page from file://, each beside the ` +
                `blank page opened the same way`);
    for (const name of options.engines) {
      if (name !== 'chromium' && !display)
        display = await startDisplay();
      await runEngine(name, options, server, display && display.display);
    }
  } finally {
    server.close();
    if (display)
      display.stop();
  }
}

main().catch((error) => {
  console.error('page benchmark: ' + (error.message || error));
  process.exit(1);
});
