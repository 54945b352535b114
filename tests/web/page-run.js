// A page of the browser build in one launched engine (engines.js), and what
// the scenarios do with it whatever the engine: the program's console lines
// printed as they come, the page read back from screenshots at the points
// of its layout, keys, clicks and taps at those points, and waits that end
// on what the page shows and fail only at their deadline.
'use strict';
const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png');
const waits = require('./waits');
const { deadlineMs } = require('./engines');
const { viewWidth, viewHeight, exerciseProbes, dotProbes } = require('./page-layout');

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

function matches(probe, found) {
  return probe.rgb.every((value, c) => value === found[c]);
}

// A function and its arguments, which JSON carries, as an expression: for
// engine.evaluate, or a script run before the page's own.
function call(fn, args) {
  return '(' + fn + ')(' + args.map(arg => JSON.stringify(arg)).join(', ') + ')';
}

class PageRun {
  constructor(engine) {
    this.engine = engine;
    this.consoleLines = [];
    this.policyViolations = [];
  }

  // Each line the page's program logged, printed "console: <line>"; a
  // refusal of the page's Content-Security-Policy, whoever reports it,
  // "csp violation: <report>"; the page's uncaught errors on standard
  // error.
  async readConsole() {
    for (const { type, text } of await this.engine.takeConsole()) {
      if (type === 'pageerror') {
        console.error('page error: ' + text);
        continue;
      }
      if (/Content[- ]Security[- ]Policy/i.test(text)) {
        this.policyViolations.push(text);
        console.log('csp violation: ' + text);
      }
      if (type === 'log') {
        this.consoleLines.push(text);
        console.log('console: ' + text);
      }
    }
  }

  // A function run in the page with arguments that JSON carries, or an
  // expression; its value.
  evaluate(fn, ...args) {
    return this.engine.evaluate(typeof fn === 'function' ? call(fn, args) : fn);
  }

  requireExtra(name) {
    if (!this.engine.extras[name])
      throw new Error('this scenario needs ' + name + ', which ' + this.engine.name + ' lacks');
    return this.engine.extras[name];
  }

  async open(url) {
    await this.engine.open(url);
  }

  async reload() {
    await this.engine.reload();
  }

  // Where the canvas is on the page, and the device pixels per CSS pixel.
  async canvasPlace() {
    return this.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height,
               ratio: devicePixelRatio };
    });
  }

  // Where a point of the view is on the page, in CSS pixels.
  async pagePoint(point, place) {
    const canvas = place || await this.canvasPlace();
    return { x: canvas.left + point.x * canvas.width / viewWidth,
             y: canvas.top + point.y * canvas.height / viewHeight };
  }

  // Whether the page's screenshot has each probe's colour at its point.
  async shows(probes) {
    const picture = decodePng(await this.engine.screenshot());
    const place = await this.canvasPlace();
    for (const probe of probes) {
      const at = await this.pagePoint(probe.at, place);
      if (!matches(probe, picture.rgb(Math.floor(at.x * place.ratio),
                                      Math.floor(at.y * place.ratio))))
        return false;
    }
    return true;
  }

  // Until the page's picture has not changed for a second and a half:
  // blocks have grown, digits faded in.
  async waitUntilStill(what) {
    let last = null, since = Date.now();
    await waitUntil(what + ', still', async () => {
      const shot = await this.engine.screenshot();
      if (last === null || !shot.equals(last)) {
        last = shot;
        since = Date.now();
      }
      return Date.now() - since >= 1500;
    });
  }

  // The intro, once it has stood still for a second and a half (it lasts
  // 240 frames, four seconds at least), saved as the picture of state.
  // Navigation returns at the load event, by which time the one-file
  // page's program has started: on a busy machine the intro may be over
  // before it is seen still, and "<state>: missed" says so.
  async saveTheIntro(outDir, state) {
    let last = null, since = Date.now(), over = false;
    await waitUntil('the intro, still, or the exercise screen', async () => {
      const shot = await this.engine.screenshot();
      const picture = decodePng(shot);
      if (!introShown(picture)) {
        over = exerciseProbes.every(probe => matches(probe, picture.rgb(Math.floor(probe.at.x),
                                                                        Math.floor(probe.at.y))));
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
    return await this.evaluate(`!!document.getElementById('canvas')`) &&
           this.shows(exerciseProbes);
  }

  async waitForExerciseScreen() {
    await waitUntil('the exercise screen', () => this.exerciseScreenShown());
    await this.waitUntilStill('the exercise screen');
  }

  async openTheExerciseScreen(url) {
    await this.open(url);
    await this.waitForExerciseScreen();
  }

  async waitForLine(line) {
    await waitUntil('the console line "' + line + '"', async () => {
      await this.readConsole();
      return this.consoleLines.includes(line);
    });
  }

  async waitForDots(count) {
    await waitUntil(count + ' dots in the entry field', () => this.shows(dotProbes(count)));
  }

  // Each digit a key, and its dot in the entry field before the next.
  async typeDigits(digits) {
    for (let i = 0; i < digits.length; ++i) {
      await this.engine.press(digits[i]);
      await this.waitForDots(i + 1);
    }
  }

  // The digits, Enter, and their board once it stands still.
  async typeAndGenerate(digits) {
    await this.typeDigits(digits);
    await this.engine.press('Enter');
    await this.waitForLine('Generation : ' + digits);
    await this.waitUntilStill('the board of ' + digits);
  }

  // A click at a point of the view that must change the picture, which
  // then settles.
  async clickAt(point, what) {
    const at = await this.pagePoint(point);
    const before = await this.engine.screenshot();
    await this.engine.click(at.x, at.y);
    await waitUntil(what, async () => !(await this.engine.screenshot()).equals(before));
    await this.waitUntilStill(what);
  }

  async tapAt(point) {
    const at = await this.pagePoint(point);
    await this.engine.tap(at.x, at.y);
  }

  // The page's picture saved, printed "picture: <state> <png>".
  async save(outDir, state) {
    const file = path.join(outDir, state + '.png');
    fs.writeFileSync(file, await this.engine.screenshot());
    console.log('picture: ' + state + ' ' + file);
  }

  async messageShown() {
    return this.evaluate(() => {
      const message = document.getElementById('message');
      return message && !message.hidden ? message.textContent : null;
    });
  }

  // The page's message, printed "message: <json>".
  async waitForMessage() {
    let text = null;
    await waitUntil('a message on the page', async () => {
      text = await this.messageShown();
      return text !== null;
    });
    await this.readConsole();
    console.log('message: ' + JSON.stringify(text));
  }

  // What a browser does when its tab goes to the background or comes back
  // (state "hidden" or "visible"), told to the page in every engine alike:
  // document.visibilityState and document.hidden say so, and
  // visibilitychange is dispatched. The engine itself keeps drawing.
  async setVisibility(state) {
    await this.evaluate(visibility => {
      for (const [name, value] of [['visibilityState', visibility],
                                   ['hidden', visibility === 'hidden']])
        Object.defineProperty(document, name, { configurable: true, get: () => value });
      document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));
    }, state);
  }

  // The site's service worker, as the page sees it.
  workerState() {
    return this.evaluate(async () => {
      const registration = navigator.serviceWorker &&
                           await navigator.serviceWorker.getRegistration();
      return {
        controlled: Boolean(navigator.serviceWorker && navigator.serviceWorker.controller),
        registered: Boolean(registration),
        active: Boolean(registration && registration.active &&
                        registration.active.state === 'activated'),
        waiting: Boolean(registration && (registration.waiting || registration.installing)),
        // Over plain http to a name, a page has no caches.
        caches: typeof caches === 'undefined' ? [] : await caches.keys(),
      };
    });
  }

  async waitForWorker(what, condition) {
    await waitUntil(what, async () => condition(await this.workerState()));
  }

  // The lines logged since the last look printed, then the engine closed.
  async close() {
    try {
      await this.readConsole();
    } finally {
      await this.engine.close();
    }
  }
}

module.exports = { PageRun, waitUntil, call, introShown };
