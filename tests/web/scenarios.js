// What the web tests do with a page, each written once for any engine that
// has what it needs (driver.js lists them). A scenario gets launch(options),
// which starts the run's engine with the options of its command line and
// those given (engines.js) and resolves to a PageRun; the driver closes
// every run once the scenario is over.
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');
const { sleep } = require('./waits');
const { waitUntil, call, introShown } = require('./page-run');
const { decodePng } = require('./png');
const { layout, dotProbes } = require('./page-layout');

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

const tabletView = { width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true,
                     isMobile: true };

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
async function printManifest(run) {
  const client = await run.requireExtra('cdp')();
  const manifest = await client.send('Page.getAppManifest');
  await client.detach();
  console.log('manifest errors: ' + JSON.stringify(manifest.errors.map(error => error.message)));
  const data = JSON.parse(manifest.data);
  for (const field of ['name', 'short_name', 'lang', 'description', 'display',
                       'display_override', 'orientation', 'background_color', 'theme_color'])
    console.log('manifest ' + field + ': ' + JSON.stringify(data[field]));
  for (const field of ['start_url', 'scope'])
    console.log('manifest ' + field + ': ' + new URL(data[field], manifest.url).href);
  for (const icon of data.icons) {
    const file = await fetchFile(new URL(icon.src, manifest.url).href);
    console.log('icon: ' + [icon.src, icon.purpose || 'any', icon.sizes, icon.type, file.status,
                            file.type, file.size].join(' '));
  }
  const touchIcon = await run.evaluate(
    `document.querySelector('link[rel="apple-touch-icon"]').href`);
  const file = await fetchFile(touchIcon);
  console.log('apple touch icon: ' + [path.basename(touchIcon), file.status, file.type,
                                      file.size].join(' '));
  const pageUrl = await run.evaluate('location.href');
  for (const name of ['plavorin.wasm', 'plavorin.webmanifest'])
    console.log('served type of ' + name + ': ' + (await fetchFile(new URL(name, pageUrl).href)).type);
  const meta = await run.evaluate(() => Object.fromEntries(
    Array.from(document.querySelectorAll('meta[name]'), tag => [tag.name, tag.content])));
  for (const name of ['apple-mobile-web-app-title', 'apple-mobile-web-app-capable',
                      'mobile-web-app-capable', 'apple-mobile-web-app-status-bar-style'])
    console.log('meta ' + name + ': ' + JSON.stringify(meta[name]));
}

async function printInstallability(run) {
  const client = await run.requireExtra('cdp')();
  const answer = await client.send('Page.getInstallabilityErrors');
  await client.detach();
  console.log('installability errors: ' +
              JSON.stringify(answer.installabilityErrors.map(error => error.errorId)));
}

async function printWorker(run, when) {
  const state = await run.workerState();
  console.log('controlled ' + when + ': ' + state.controlled);
  console.log('caches ' + when + ': ' + JSON.stringify(state.caches));
}

// What the browser shows instead of the program, in a few words.
async function whatShows(run) {
  const message = await run.messageShown().catch(() => null);
  if (message !== null)
    return 'the page shows ' + JSON.stringify(message);
  const facts = await run.evaluate(
    `[document.documentURI, document.body ? document.body.innerText : '',
      !!document.getElementById('canvas')]`)
    .catch(error => ['?', error.message, false]);
  if (facts[2])
    return 'the page is there but its exercise screen is not';
  const text = facts[1].replace(/\s+/g, ' ').trim().slice(0, 160);
  return `the browser shows its own page ${JSON.stringify(text)} (${facts[0].slice(0, 60)})`;
}

function refusesConnections(url) {
  const { hostname, port } = new URL(url);
  return new Promise(resolve => {
    const socket = net.connect(Number(port), hostname);
    socket.on('connect', () => {
      socket.destroy();
      resolve(false);
    });
    socket.on('error', () => resolve(true));
  });
}

// The server, a process of the test's, stopped: nothing answers at the
// site's address any more.
async function stopServer(url, serverPid) {
  process.kill(Number(serverPid), 'SIGTERM');
  await waitUntil('the server stopped', () => refusesConnections(url));
  console.log('server: stopped');
}

// After a reload with the server stopped: the program's screen, or
// anything else that has settled (a page of the browser's own, or the
// page's message); "offline reload: runs|fails: <what the browser shows>".
async function reportTheOfflineReload(run, outDir) {
  // The document before the reload, told apart from the one after.
  await run.evaluate(`window.plavorinBeforeReload = true`);
  let refused = '';
  await run.reload().catch(error => {
    refused = ' (the reload: ' + error.message.split('\n')[0].split(' #')[0].slice(0, 160) + ')';
  });
  let shown = false;
  let reloaded = false;
  await waitUntil('the reloaded page', async () => {
    reloaded = await run.evaluate(`!window.plavorinBeforeReload`).catch(() => false);
    if (!reloaded)
      return refused !== '';
    shown = await run.exerciseScreenShown().catch(() => false);
    if (shown)
      return true;
    const state = await run.evaluate(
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
  await run.typeAndGenerate('347');
  await run.save(outDir, 'offline-board-347');
  console.log('offline reload: runs');
}

// The page's start, whatever it leads to: "exercise screen" once the
// program shows it, or "message <json>" for the page's message in its
// place. Either comes, or the wait fails: never a blank page.
async function startOutcome(run, url) {
  await run.open(url);
  let outcome = null;
  await waitUntil('the exercise screen or a message', async () => {
    const message = await run.messageShown();
    if (message !== null)
      outcome = 'message ' + JSON.stringify(message);
    else if (await run.exerciseScreenShown())
      outcome = 'exercise screen';
    return outcome !== null;
  });
  return outcome;
}

async function waitForTheVersionAlone(run, version) {
  await run.waitForWorker('the new version alone in the caches', state =>
    state.caches.length === 1 && state.caches[0].endsWith(' ' + version) && !state.waiting);
}

// In the page: the server asked for a new version of the site, and what
// became of the worker it brought once settled: "redundant" when its
// install failed, "activated" when it took over; "none" when the server's
// worker is the one running.
async function lookForANewWorker() {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker)
    return 'none';
  await new Promise(resolve => {
    const settled = () => worker.state === 'redundant' || worker.state === 'activated';
    worker.addEventListener('statechange', () => settled() && resolve());
    if (settled())
      resolve();
  });
  return worker.state;
}

// In the page: whether it has fetched its worker, as it does when it looks
// for a new version.
function lookedForANewVersion() {
  return performance.getEntriesByType('resource').some(entry =>
    /\/service-worker\.js$/.test(entry.name));
}

// In the page: its fetches of its worker counted from now on, in
// window.workerLooks, as they are asked for.
function countLooks() {
  window.workerLooks = 0;
  const original = window.fetch;
  window.fetch = function (resource) {
    if (/service-worker\.js$/.test(String(resource && resource.url || resource)))
      ++window.workerLooks;
    return original.apply(this, arguments);
  };
}

// In the page: its clock a minute and a second ahead.
function aMinuteLater() {
  const now = Date.now;
  Date.now = () => now.call(Date) + 61000;
}

// The folder that the server serves, a symbolic link, pointed at another
// folder at once.
function pointLinkTo(link, folder) {
  const next = link + '.next';
  fs.rmSync(next, { force: true });
  fs.symlinkSync(folder, next);
  fs.renameSync(next, link);
}

// The page hidden, as a tablet does with an app put in the background,
// then shown again: "looks <when>: <count>", its fetches of its worker in
// the meantime.
async function hideAndShow(run, when) {
  await run.setVisibility('hidden');
  await run.setVisibility('visible');
  console.log('looks ' + when + ': ' + await run.evaluate('window.workerLooks'));
}

// A browser that cannot reserve the program's memory, as WebKit on iPadOS
// refuses it: every instantiation of WebAssembly fails so.
function refuseMemory() {
  const refuse = () => Promise.reject(new RangeError('Out of memory'));
  WebAssembly.instantiate = refuse;
  WebAssembly.instantiateStreaming = refuse;
}

// The page's WebGL context taken away by the browser, as WEBGL_lose_context
// takes it, and given back.
function loseTheContext() {
  const canvas = document.getElementById('canvas');
  window.plavorinContextLoss = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
  window.plavorinBeforeReload = true;
  window.plavorinContextLoss.loseContext();
}
function giveTheContextBack() {
  window.plavorinContextLoss.restoreContext();
}

// After a loss of the page's context, until the page started again shows
// the dots of count typed digits, still: "intro after the loss: played"
// if it played meanwhile.
async function waitForTheRestartedPage(run, count) {
  let introSeen = false;
  await waitUntil('the page started again', async () => {
    const reloaded = await run.evaluate(`!window.plavorinBeforeReload`).catch(() => false);
    if (!reloaded)
      return false;
    introSeen = introSeen || introShown(decodePng(await run.engine.screenshot()));
    return run.shows(dotProbes(count)).catch(() => false);
  });
  console.log('intro after the loss: ' + (introSeen ? 'played' : 'not seen'));
  await run.engine.followNavigation();
  await run.waitUntilStill('the page started again');
}

const scenarios = {
  // The intro (when seen still), the empty board, 3 4 7 Enter, the three
  // « ? ».
  async session(launch, url, outDir) {
    const run = await launch();
    await run.open(url);
    await run.saveTheIntro(outDir, 'intro');
    await run.waitForExerciseScreen();
    await run.save(outDir, 'empty');
    await run.typeAndGenerate('347');
    await run.save(outDir, 'board-347');
    for (const question of layout.questions)
      await run.clickAt(question, 'a digit revealed');
    await run.save(outDir, 'revealed-347');
  },

  // The board of 347, 10 s at rest, then 52 Enter.
  async rest(launch, url, outDir) {
    const run = await launch({ beforeScripts: [call(countCallbacks, [])] });
    await run.openTheExerciseScreen(url);
    await run.typeAndGenerate('347');
    const counts = () => run.evaluate(() => [window.drawCalls,
                                             Object.assign({}, window.pageCallbacks)]);
    const before = await counts();
    await sleep(10000);
    const after = await counts();
    console.log('draws before rest: ' + before[0]);
    console.log('draws at rest: ' + (after[0] - before[0]));
    const added = kind => after[1][kind] - (before[1][kind] || 0);
    const kinds = Object.keys(after[1]).filter(kind => added(kind) !== 0);
    const total = kinds.reduce((sum, kind) => sum + added(kind), 0);
    console.log('callbacks at rest: ' + total + ' (' +
                kinds.map(kind => kind + ' ' + added(kind)).join(', ') + ')');
    console.log('callbacks before rest: ' +
                Object.values(before[1]).reduce((sum, count) => sum + count, 0));
    // The next keys are answered as before.
    await run.typeAndGenerate('52');
    await run.save(outDir, 'after-rest');
  },

  // The intro and its fade, animation frames at rate Hz.
  async pace(launch, url, rate) {
    const run = await launch({ beforeScripts: [call(animationFramesAt, [Number(rate)])] });
    await run.openTheExerciseScreen(url);
    const frames = await run.evaluate(() => window.drawingFrames);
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
  },

  // A tap on the entry field of a touch tablet, digits typed as an
  // on-screen keyboard types them, what the page then holds, and a tap on
  // « Générer ».
  async tablet(launch, url, outDir, digits) {
    const run = await launch({ viewport: tabletView });
    const keyboard = run.requireExtra('page').keyboard;
    await run.openTheExerciseScreen(url);
    await run.tapAt(layout.entryField);
    // What an on-screen keyboard does: characters into the focused field.
    for (let i = 0; i < digits.length; ++i) {
      await keyboard.sendCharacter(digits[i]);
      await run.waitForDots(i + 1);
    }
    const facts = await run.evaluate(() => {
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
    await run.tapAt(layout.generate);
    await waitUntil('a board generated', async () => {
      await run.readConsole();
      const lines = run.consoleLines;
      return lines.length > 0 && lines[lines.length - 1] !== 'Generation : 0';
    });
    await run.waitUntilStill('the new board');
    await run.save(outDir, 'tablet-board');
  },

  // The exercise screen in a view of width x height.
  async viewport(launch, url, outDir, width, height) {
    const run = await launch({ viewport: { width: Number(width), height: Number(height),
                                           deviceScaleFactor: 1 } });
    await run.openTheExerciseScreen(url);
    await run.save(outDir, 'exercise');
  },

  // The message that the page shows in place of the program.
  async message(launch, url) {
    const run = await launch();
    await run.open(url);
    await run.waitForMessage();
  },

  // The page's message when its WebAssembly cannot get its memory.
  async 'no-memory'(launch, url) {
    const run = await launch({ beforeScripts: [call(refuseMemory, [])] });
    await run.open(url);
    await run.waitForMessage();
  },

  // The site's first visits: the manifest, its icons and the server's
  // types; the service worker installed, and in control from the next
  // visit on. With the next two, in one profile, in Chromium.
  async site(launch, url, outDir) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.save(outDir, 'site-first-visit');
    await printManifest(run);
    await printInstallability(run);
    await run.waitForWorker('an active service worker', state => state.active);
    await run.reload();
    await run.waitForExerciseScreen();
    await printWorker(run, 'after a reload');
  },

  // The server stopped: the site still opens, and a reload runs it again.
  async 'offline-visit'(launch, url, outDir) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.reload();
    await run.waitForExerciseScreen();
    await printWorker(run, 'offline');
    await run.typeAndGenerate('347');
    await run.save(outDir, 'offline-board-347');
  },

  // Another version served at the same address: the first visit finds it
  // and takes it whole, the second shows it; then the same version in a
  // browser that never saw the first.
  async update(launch, url, outDir, newVersion) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.save(outDir, 'update-first-visit');
    await waitForTheVersionAlone(run, newVersion);
    await run.reload();
    await run.waitForExerciseScreen();
    await run.save(outDir, 'update-second-visit');
    await printWorker(run, 'after the update');
    const fresh = await launch({ profile: undefined });
    await fresh.openTheExerciseScreen(url);
    await fresh.save(outDir, 'update-fresh-browser');
  },

  // Each address's start, one after the other in one browser: "start:
  // exercise screen" or "start: message <json>", in their order.
  async starts(launch, ...urls) {
    const run = await launch();
    for (const url of urls) {
      const outcome = await startOutcome(run, url);
      await run.readConsole();
      console.log('start: ' + outcome);
    }
  },

  // The site installed in this profile, its server now answering wrongly:
  // the installed version opens, runs and refuses the server's new one
  // ("new version: <its worker's state>"); then a browser that never saw
  // the site opens it.
  async 'kept-version'(launch, url, outDir) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.save(outDir, 'kept-first-visit');
    console.log('new version: ' + await run.evaluate(lookForANewWorker));
    await printWorker(run, 'after the look');
    await run.reload();
    await run.waitForExerciseScreen();
    await run.typeAndGenerate('347');
    await run.save(outDir, 'kept-board-347');
    const fresh = await launch({ profile: undefined });
    await fresh.open(url);
    await fresh.waitForMessage();
  },

  // The site visited twice, its worker in control; then another version
  // served at its address (SITE_LINK, the folder that the server serves,
  // pointed at NEW_FOLDER) while the page is open, and the page hidden and
  // shown again, within a minute of its last look for a new version, then
  // a minute later by its clock. The new version taken, the visit goes on
  // (52 Enter); then the next opening.
  async 'shown-again'(launch, url, outDir, siteLink, newFolder, newVersion) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.waitForWorker('an active service worker', state => state.active);
    await run.reload();
    await run.waitForExerciseScreen();
    await run.waitForWorker('the page in its worker\'s control', state => state.controlled);
    await waitUntil('the look for a new version as the page starts',
                    () => run.evaluate(lookedForANewVersion));
    await run.evaluate(countLooks);
    await run.save(outDir, 'shown-again-before');
    pointLinkTo(siteLink, newFolder);
    await hideAndShow(run, 'within a minute');
    await run.evaluate(aMinuteLater);
    await hideAndShow(run, 'a minute later');
    await waitForTheVersionAlone(run, newVersion);
    await run.save(outDir, 'shown-again-updated');
    await run.typeAndGenerate('52');
    await run.save(outDir, 'shown-again-board-52');
    await run.reload();
    await run.waitForExerciseScreen();
    await run.save(outDir, 'shown-again-next-opening');
    await printWorker(run, 'at the next opening');
  },

  // A browser that gives the site no service worker still runs it online:
  // "insecure", a server reached over plain http by name, where browsers
  // offer none (Chromium's switches map the name); "refused", a
  // registration that fails.
  async refused(launch, url, how, outDir) {
    const site = new URL(url);
    const options = {};
    if (how === 'insecure') {
      options.args = ['--host-resolver-rules=MAP ecole.test ' + site.hostname,
                      '--disable-features=HttpsUpgrades,HttpsFirstBalancedModeAutoEnable'];
      site.hostname = 'ecole.test';
    } else {
      options.beforeScripts = [`ServiceWorkerContainer.prototype.register = () =>
        Promise.reject(new DOMException('refused by the test', 'SecurityError'))`];
    }
    const run = await launch(options);
    await run.openTheExerciseScreen(site.href);
    console.log('service worker offered: ' + await run.evaluate(`'serviceWorker' in navigator`));
    await printInstallability(run);
    await run.typeAndGenerate('347');
    await run.save(outDir, 'board-347');
    console.log('controlled: ' + (await run.workerState()).controlled);
  },

  // A double tap on the hundreds' « ? » of a touch tablet: Chromium's own
  // gesture, then two taps.
  async taps(launch, url) {
    const run = await launch({ viewport: tabletView });
    await run.openTheExerciseScreen(url);
    const question = await run.pagePoint(layout.questions[0]);
    const client = await run.requireExtra('cdp')();
    await client.send('Input.synthesizeTapGesture', { x: question.x, y: question.y, tapCount: 2,
                                                      gestureSourceType: 'touch' });
    await client.detach();
    for (let i = 0; i < 2; ++i)
      await run.tapAt(layout.questions[0]);
    await run.waitUntilStill('the page after the double taps');
    const facts = await run.evaluate(() => ({
      zoom: visualViewport.scale,
      selection: String(getSelection()),
      scroll: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
    }));
    // Chromium's synthetic gestures zoom no page when headless, guarded or
    // not: what keeps a tablet's gestures off the page is read as well.
    const guards = await run.evaluate(() => {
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
  },

  // The site visited, visited again online (when its service worker must
  // control the page), then reloaded after the server, the process
  // serverPid, is stopped: "service worker: controls the page|none", and
  // how the reload went.
  async 'offline-reload'(launch, url, outDir, serverPid) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    // A worker that the page registered controls the pages opened once it
    // is active: the next visit, still online, is the first it serves.
    let controlled = false;
    if ((await run.workerState()).registered) {
      await run.waitForWorker('the service worker active', state => state.active);
      await run.reload();
      await run.waitForExerciseScreen();
      await run.waitForWorker('the service worker in control', state => {
        controlled = state.controlled;
        return controlled;
      });
    }
    console.log('service worker: ' + (controlled ? 'controls the page' : 'none'));
    await run.readConsole();
    await stopServer(url, serverPid);
    await reportTheOfflineReload(run, outDir);
  },

  // The board of 347, its tens' digit revealed, 5 2 typed; then the page
  // hidden, as a tablet hides an app it puts in the background, and its
  // WebGL context lost: "given-back", the context given back, then the
  // page shown; "never", the page shown without it. The picture while it
  // is lost, once the page started again, and after Enter.
  async 'context-loss'(launch, url, outDir, way) {
    if (way !== 'given-back' && way !== 'never')
      throw new Error('no way ' + way + ': given-back or never');
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.typeAndGenerate('347');
    await run.clickAt(layout.questions[1], 'the tens\' digit revealed');
    await run.typeDigits('52');
    await run.waitUntilStill('5 2 typed');
    await run.save(outDir, 'before');
    await run.readConsole();
    await run.setVisibility('hidden');
    await run.evaluate(loseTheContext);
    await waitUntil('the canvas hidden', () => run.evaluate(
      `document.getElementById('canvas').style.visibility === 'hidden'`));
    await run.save(outDir, 'lost');
    // A page started again is seen.
    if (way === 'given-back')
      await run.evaluate(giveTheContextBack);
    else
      await run.setVisibility('visible');
    await waitForTheRestartedPage(run, 2);
    await run.save(outDir, 'after');
    await run.engine.press('Enter');
    await run.waitForLine('Generation : 52');
    await run.waitUntilStill('the board of 52');
    await run.save(outDir, 'board-after');
  },

  // controls.html, which logs every control that reaches it: keys through
  // the focus order and onto its buttons, a click, a tap, the page hidden
  // and shown; and what the server answers for three of its neighbours
  // ("answer: <file> <status> <type>") and for the page ("policy: <its
  // Content-Security-Policy header>").
  async controls(launch, url) {
    const run = await launch({ viewport: { width: 950, height: 750, deviceScaleFactor: 1,
                                           hasTouch: true } });
    await run.open(url);
    for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Space', 'Enter', '7'])
      await run.engine.press(key);
    await run.engine.click(300, 200);
    await run.engine.tap(100, 250);
    await run.setVisibility('hidden');
    await run.setVisibility('visible');
    await waitUntil('the page shown again', async () => {
      await run.readConsole();
      return run.consoleLines.includes('visibility visible false');
    });
    await run.evaluate(() => { new Image().src = 'picture.png'; });
    await waitUntil('a refusal of the policy', async () => {
      await run.readConsole();
      return run.policyViolations.length > 0;
    });
    for (const file of ['plavorin.wasm', 'plavorin.data', 'gone.png']) {
      const answer = await run.evaluate(name => fetch(name).then(
        response => [response.status, response.headers.get('content-type')]), file);
      console.log('answer: ' + file + ' ' + answer.join(' '));
    }
    console.log('policy: ' + await run.evaluate(() => fetch(location.href).then(
      response => response.headers.get('content-security-policy'))));
  },
};

// The layer for a keyboard and a screen reader: layer-scenarios.js.
module.exports = { scenarios: { ...scenarios, ...require('./layer-scenarios').scenarios } };
