// Measures the memory that the page's program needs over a long session,
// in Chromium (Debian's headless shell, through puppeteer-core), beside a
// blank WebGL page (reference.html) in the same browser run:
//
//   node memory.js --page Plavorin-<version>-web.html [--boards N]
//
// The one-file page runs N boards (2000 by default), as the native soak
// does: Enter on an empty field, a random board, then its three « ? »
// clicked, one after the other, and every 100 boards a switch of mode. Its
// frames come as fast as the machine draws them rather than 60 a second:
// the page's animation frames are made to follow each other at once, each
// one 1/60 s later on their clock, so that a frame of the program runs in
// each (web/pageWaits.js) and its animations and cooldowns last their
// frames. The keys and clicks are the page's own events, dispatched in it
// as a browser would.
//
// Printed: the WebAssembly memory's size (what the program reserved: it
// never shrinks, so its last size is its peak) as the program starts and
// every 500 boards, the JavaScript heap of the page and of the blank page,
// and the margin left under the memory's maximum.
'use strict';

const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');

const timeoutMs = 600000;
const maximumMiB = 256;
const questions = [[174, 630], [475, 630], [776, 630]];
const modeButton = [325, 695];
// Frames of the program between two steps of the session: four steps a
// board, 40 frames, more than the cooldown after Enter (25).
const framesPerStep = 10;

function parse(argv) {
  const options = { page: null, boards: 2000 };
  for (let i = 0; i + 1 < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options))
      throw new Error('unknown option ' + argv[i]);
    options[name] = name === 'boards' ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!options.page)
    throw new Error('--page names the one-file page');
  return options;
}

// Before the page's scripts: the program's memory kept where the benchmark
// reads it, and animation frames one after the other, 1/60 s apart on
// their clock.
function fastFramesAndMemory() {
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function () {
      return original.apply(WebAssembly, arguments).then(result => {
        // Its export's name is minified.
        const exports = Object.values((result.instance || result).exports);
        window.programMemory = exports.find(value => value instanceof WebAssembly.Memory);
        return result;
      });
    };
  }
  let callbacks = [];
  let time = performance.now();
  let scheduled = false;
  window.programFrames = 0;
  window.frameSteps = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    scheduled = false;
    time += 1000 / 60;
    ++window.programFrames;
    const running = callbacks;
    callbacks = [];
    for (const callback of running)
      callback(time);
    for (const step of window.frameSteps.splice(0))
      step();
  };
  window.requestAnimationFrame = callback => {
    callbacks.push(callback);
    if (!scheduled) {
      scheduled = true;
      channel.port2.postMessage(null);
    }
    return callbacks.length;
  };
  window.cancelAnimationFrame = () => {};
}

// In the page: the session's steps, one every framesPerStep frames, until
// boards boards were asked for; resolves then.
function runSession(boards, framesPerStep, questions, modeButton) {
  const canvas = document.getElementById('canvas');
  function pointAt(x, y) {
    const rect = canvas.getBoundingClientRect();
    return { clientX: rect.left + x * rect.width / 950, clientY: rect.top + y * rect.height / 750,
             bubbles: true, cancelable: true, button: 0 };
  }
  function click([x, y]) {
    canvas.dispatchEvent(new MouseEvent('mousemove', pointAt(x, y)));
    canvas.dispatchEvent(new MouseEvent('mousedown', pointAt(x, y)));
    canvas.dispatchEvent(new MouseEvent('mouseup', pointAt(x, y)));
  }
  function enter() {
    const options = { key: 'Enter', code: 'Enter', bubbles: true, cancelable: true };
    window.dispatchEvent(new KeyboardEvent('keydown', options));
    window.dispatchEvent(new KeyboardEvent('keyup', options));
  }
  const steps = [];
  for (let board = 1; board <= boards; ++board) {
    if (board % 100 === 0)
      steps.push(() => click(modeButton));
    steps.push(enter, ...questions.map(question => () => click(question)));
  }
  return new Promise(resolve => {
    let next = window.programFrames + framesPerStep;
    function step() {
      if (window.programFrames >= next) {
        steps.shift()();
        next = window.programFrames + framesPerStep;
      }
      if (steps.length === 0)
        resolve();
      else
        window.frameSteps.push(step);
      // A frame of the page's own may not come while the program rests.
      requestAnimationFrame(() => {});
    }
    step();
  });
}

const MiB = 1024 * 1024;
const inMiB = bytes => (bytes / MiB).toFixed(1) + ' MiB';

async function heapUsed(page) {
  const client = await page.createCDPSession();
  await client.send('HeapProfiler.collectGarbage');
  await client.detach();
  return (await page.metrics()).JSHeapUsedSize;
}

async function openPage(browser, url, beforeScript) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeoutMs);
  await page.setViewport({ width: 950, height: 750 });
  if (beforeScript)
    await page.evaluateOnNewDocument(beforeScript);
  await page.goto(url);
  return page;
}

async function main() {
  const options = parse(process.argv.slice(2));
  const browser = await puppeteer.launch({
    headless: 'shell', executablePath: '/usr/lib/chromium/chromium-headless-shell',
    protocolTimeout: timeoutMs,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    console.log('browser: ' + await browser.version());
    const reference = await openPage(browser, pathToFileURL(path.join(__dirname, 'reference.html')).href);
    console.log('blank WebGL page, JavaScript heap: ' + inMiB(await heapUsed(reference)));
    await reference.close();

    const page = await openPage(browser, pathToFileURL(path.resolve(options.page)).href,
                                '(' + fastFramesAndMemory + ')()');
    const generated = [];
    page.on('console', message => {
      if (message.text().startsWith('Generation : '))
        generated.push(message.text());
    });
    await page.waitForFunction(() => window.programMemory, { timeout: timeoutMs });
    // The intro and its fade: 260 frames.
    await page.waitForFunction(() => window.programFrames > 300, { timeout: timeoutMs });
    const memory = () => page.evaluate(() => window.programMemory.buffer.byteLength);
    console.log('page, as the program starts: WebAssembly memory ' + inMiB(await memory()) +
                ', JavaScript heap ' + inMiB(await heapUsed(page)));
    const started = Date.now();
    const chunk = 500;
    let peak = await memory();
    for (let done = 0; done < options.boards; done += chunk) {
      const boards = Math.min(chunk, options.boards - done);
      await page.evaluate(runSession, boards, framesPerStep, questions, modeButton);
      peak = await memory();
      console.log(`after ${done + boards} boards (${generated.length} generated, ` +
                  `${((Date.now() - started) / 1000).toFixed(0)} s): WebAssembly memory ` +
                  inMiB(peak));
    }
    console.log('page, at the end: JavaScript heap ' + inMiB(await heapUsed(page)));
    console.log(`peak WebAssembly memory ${inMiB(peak)} of at most ${maximumMiB} MiB: ` +
                `margin ${inMiB(maximumMiB * MiB - peak)}`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
