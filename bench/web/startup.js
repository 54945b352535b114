// Times the browser page's start-up side by side with a reference page in
// the same browser run: from navigation to the first frame that the page
// draws, for the one-file page opened from file:// and for reference.html,
// a WebGL canvas of the same size that only clears.
//
//   node startup.js --page Plavorin-<version>-web.html [--rounds N]
//                   [--reference reference.html] [--browser PATH]
//
// Runs Debian's headless Chromium (chromium-headless-shell) through
// puppeteer-core, WebGL through SwiftShader. Each start is a fresh browser
// context, as a first visit, in a tab of the page's 950 x 750 picture. Both
// pages are watched alike: the first clear or draw call on the canvas, then
// the next animation frame, when that drawing is shown; the page's program
// runs its start-up in one go after that first clear, so its first frame
// shown is the intro's. The time is the page's own clock, which starts at
// navigation.
//
// Starts come in rounds, one of each page, each round beginning with the
// other page. The machine is shared and its speed drifts within a run: each
// start of the program's page is compared with the reference's of the same
// round, and the median of those ratios is given with its 95 % interval
// (bootstrap) and quartiles, beside the plain ratio of the medians.
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');

const timeoutMs = 60000;

function parse(argv) {
  const options = {
    rounds: 30,
    page: null,
    reference: path.join(__dirname, 'reference.html'),
    browser: '/usr/lib/chromium/chromium-headless-shell',
  };
  for (let i = 0; i + 1 < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options))
      throw new Error('unknown option ' + argv[i]);
    options[name] = name === 'rounds' ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!options.page)
    throw new Error('--page names the one-file page to time');
  return options;
}

// Runs in each page before its own scripts.
function watchFirstFrame() {
  window.__firstFrame = null;
  window.__firstCall = null;
  function seen(context) {
    if (window.__firstCall !== null || context.getParameter(context.FRAMEBUFFER_BINDING) !== null)
      return;
    window.__firstCall = performance.now();
    requestAnimationFrame(function () {
      window.__firstFrame = performance.now();
    });
  }
  const kinds = [window.WebGLRenderingContext, window.WebGL2RenderingContext];
  for (const kind of kinds.filter(Boolean)) {
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const original = kind.prototype[name];
      kind.prototype[name] = function () {
        seen(this);
        return original.apply(this, arguments);
      };
    }
  }
}

async function measureStart(browser, subject) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 950, height: 750, deviceScaleFactor: 1 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(watchFirstFrame);
    await page.goto(subject.url, { waitUntil: 'domcontentloaded', timeout: timeoutMs });
    await page.waitForFunction(() => window.__firstFrame !== null,
                               { timeout: timeoutMs, polling: 50 });
    const times = await page.evaluate(() => [window.__firstCall, window.__firstFrame]);
    if (errors.length > 0)
      throw new Error(subject.name + ': ' + errors.join('; '));
    subject.firstCallMs.push(times[0]);
    subject.firstFrameMs.push(times[1]);
  } finally {
    await context.close();
  }
}

function quantile(values, q) {
  if (values.length === 0)
    return 0;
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

function describe(values) {
  return `${median(values).toFixed(1)} [${quantile(values, 0.25).toFixed(1)}-` +
         `${quantile(values, 0.75).toFixed(1)}] (${Math.min(...values).toFixed(1)}-` +
         `${Math.max(...values).toFixed(1)})`;
}

function printFigures(subjects) {
  const row = (name, a, b) => name.padEnd(16) + ' ' + a.padStart(36) + ' ' + b.padStart(36);
  console.log('\n' + row('', 'navigation to first frame, ms', 'to first call on the canvas, ms'));
  console.log(row('', 'median [quartiles] (range)', 'median [quartiles] (range)'));
  for (const s of subjects)
    console.log(row(s.name, describe(s.firstFrameMs), describe(s.firstCallMs)));
  const [program, reference] = subjects;
  const ratios = program.firstFrameMs.map((ms, i) => ms / reference.firstFrameMs[i]);
  const [low, high] = medianInterval(ratios);
  console.log('\npage against the reference page (medians):');
  console.log(`  first frame: ${median(ratios).toFixed(3)} x the reference's, median of the ` +
              `rounds' ratios,\n    95 % interval ${low.toFixed(3)}-${high.toFixed(3)}, ` +
              `quartiles ${quantile(ratios, 0.25).toFixed(3)}-` +
              `${quantile(ratios, 0.75).toFixed(3)}; ratio of the medians ` +
              `${(median(program.firstFrameMs) / median(reference.firstFrameMs)).toFixed(3)}, ` +
              `+${(median(program.firstFrameMs) - median(reference.firstFrameMs)).toFixed(1)} ms`);
}

async function main() {
  const options = parse(process.argv.slice(2));
  const subjects = [
    { name: 'Plavorin page', url: pathToFileURL(path.resolve(options.page)).href },
    { name: 'reference page', url: pathToFileURL(path.resolve(options.reference)).href },
  ];
  for (const subject of subjects) {
    subject.firstCallMs = [];
    subject.firstFrameMs = [];
  }
  const browser = await puppeteer.launch({
    headless: 'shell',
    executablePath: options.browser,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
  try {
    const loadBefore = loadAverage();
    for (let round = 0; round < options.rounds; ++round)
      for (let turn = 0; turn < subjects.length; ++turn)
        await measureStart(browser, subjects[(round + turn) % subjects.length]);
    console.log(`Page start-up: ${options.rounds} rounds in one run of ` +
                `${await browser.version()}, from file://, in turns`);
    console.log(`Load average (1, 5, 15 min) before: ${loadBefore}, after: ${loadAverage()}`);
    printFigures(subjects);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error('page benchmark: ' + (error.message || error));
  process.exit(1);
});
