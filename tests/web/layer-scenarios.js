// What the web tests do with the page's layer for a keyboard and a screen
// reader (web/page/layer.js), added to scenarios.js's:
//     keyboard URL OUTDIR   digits and Enter with no focus; then the Tab
//                           order, Space on the tens' « ? », Enter on the
//                           units' one, and Tab out of the page
//     tree URL              Chromium's accessibility tree, with 3 4 7 typed
//                           in the field, then with their board
//     axe URL               axe-core's rules, target-size on, on a board in
//                           each mode
//     reader URL            a virtual screen reader (@guidepup/virtual-
//                           screen-reader) reading the page through, then
//                           following the keyboard: the field, 3 4 7 and
//                           Enter, Tab to the tens' « ? » and Space
//     orca URL OUTDIR       Orca reading the page in Firefox ESR on the
//                           display of DISPLAY (orca-reads.sh), with the
//                           engine given: firefox
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { waitUntil } = require('./page-run');
const { layout } = require('./page-layout');

// What has the focus, by its name for a screen reader: "page" when nothing
// in the page has it.
function focusedName() {
  const element = document.activeElement;
  if (!element || element === document.body || element === document.documentElement)
    return 'page';
  return element.getAttribute('aria-label') || element.id || element.tagName;
}

function statusText() {
  return document.getElementById('status').textContent.trim();
}

async function pressAndTell(run, key, what) {
  await run.engine.press(key);
  const name = await run.evaluate(focusedName);
  console.log(what + ': ' + name);
  return name;
}

async function waitForStatus(run, words) {
  await waitUntil('the status "' + words + '"', async () =>
    (await run.evaluate(statusText)) === words);
  console.log('status: ' + words);
}

// The picture at a « ? » no longer shows its button: its digit took its
// place.
async function waitForDigitUnder(run, question, what) {
  const at = { x: question.x - 12, y: question.y - 6 };
  const buttonColours = [[120, 200, 120], [150, 255, 150], [200, 200, 120], [255, 255, 150],
                         [150, 150, 150]];
  await waitUntil(what, async () => {
    for (const rgb of buttonColours)
      if (await run.shows([{ at, rgb }]))
        return false;
    return true;
  });
  await run.waitUntilStill(what);
}

// Every node of Chromium's accessibility tree that a screen reader meets:
// "<role> <name json> <value json>".
async function accessibilityTree(run) {
  const client = await run.requireExtra('cdp')();
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  const lines = [];
  for (const node of nodes) {
    if (node.ignored)
      continue;
    const role = node.role ? node.role.value : '';
    const name = node.name ? node.name.value : '';
    const value = node.value ? node.value.value : '';
    if (role === 'none' || role === 'generic' || (role === 'StaticText' && !name) ||
        role === 'InlineTextBox')
      continue;
    lines.push(role + ' ' + JSON.stringify(name) + ' ' + JSON.stringify(String(value)));
  }
  return lines;
}

async function printTree(run, when) {
  for (const line of await accessibilityTree(run))
    console.log('tree ' + when + ': ' + line);
}

async function runAxe(run, when) {
  const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  await run.evaluate(source + '\n;true');
  const results = await run.evaluate(`axe.run(document, {
      rules: { 'target-size': { enabled: true } } }).then(results => ({
    violations: results.violations.map(rule => rule.id + ' (' + rule.nodes.map(
      node => node.target.join(' ')).join(', ') + ')'),
    passes: results.passes.map(rule => rule.id),
  }))`);
  console.log('axe violations ' + when + ': ' + JSON.stringify(results.violations));
  console.log('axe passes ' + when + ': ' + JSON.stringify(results.passes));
}

// The virtual screen reader's module for browsers, an ES module, imported
// into the page from a blob: the page's own Content-Security-Policy, which
// allows scripts of its origin only, is set aside for this run before the
// page loads. It reads the page's DOM and follows the focus and the live
// regions as the keys move them.
async function startReader(run) {
  const source = fs.readFileSync(
    require.resolve('@guidepup/virtual-screen-reader/browser.js'), 'utf8');
  await run.evaluate(async source => {
    const module = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    window.plavorinReader = (await import(module)).virtual;
    await window.plavorinReader.start({ container: document.body });
  }, source);
}

// The reader's command, then what it has spoken in all.
function readerDoes(run, command) {
  return run.evaluate(async command => {
    if (command)
      await window.plavorinReader[command]();
    return window.plavorinReader.spokenPhraseLog();
  }, command);
}

// What the reader spoke since the last step printed, "reader <step>:
// <phrase>" each.
async function printSpoken(run, printed, step) {
  const spoken = await readerDoes(run, null);
  for (const phrase of spoken.slice(printed))
    console.log('reader ' + step + ': ' + phrase);
  return spoken.length;
}

const scenarios = {
  // The screen reader drives its own Firefox, with the accessibility bus
  // that puppeteer's Firefox lacks: launch is not used.
  async orca(launch, url, outDir) {
    const result = spawnSync('bash', [path.join(__dirname, 'orca-reads.sh'), url, outDir],
                             { stdio: ['ignore', 'inherit', 'inherit'] });
    if (result.status !== 0)
      throw new Error('orca-reads.sh ended with status ' + result.status);
  },

  async reader(launch, url) {
    const run = await launch();
    await run.requireExtra('page').setBypassCSP(true);
    await run.openTheExerciseScreen(url);
    await startReader(run);
    // The page from its start to its end with the reader's own next, and
    // back to the start with previous.
    let spoken = [];
    for (let i = 0; i < 60 && spoken[spoken.length - 1] !== 'end of document'; ++i)
      spoken = await readerDoes(run, 'next');
    let printed = await printSpoken(run, 0, 'next');
    for (let i = 0; i < 60 && spoken[spoken.length - 1] !== 'document'; ++i)
      spoken = await readerDoes(run, 'previous');
    printed = await printSpoken(run, printed, 'previous');
    // The keys, the browser's own: the reader follows the focus and the
    // live region.
    await run.engine.press('Tab');
    await run.typeDigits('347');
    // The field again, once the program has drawn its three dots: the
    // focus on to « Générer » and back.
    await run.engine.press('Tab');
    await run.engine.press('Shift+Tab');
    await waitUntil('the reader back on the field, with dots', async () => {
      const last = (await readerDoes(run, null)).slice(-1)[0];
      return last.startsWith('Nombre \u00e0 repr\u00e9senter') && last.includes('\u2022');
    });
    printed = await printSpoken(run, printed, 'typed');
    await run.engine.press('Enter');
    await run.waitForLine('Generation : 347');
    await waitForStatus(run, 'Nouveau tableau, 3 colonnes');
    for (let i = 0; i < 4; ++i)
      await run.engine.press('Tab');
    printed = await printSpoken(run, printed, 'board');
    await run.engine.press('Space');
    await waitForStatus(run, 'Dizaines : 4');
    await waitUntil('the reader speaking "Dizaines : 4"', async () =>
      (await readerDoes(run, null)).includes('polite: Dizaines : 4'));
    printed = await printSpoken(run, printed, 'revealed');
    // On from there with next: the columns in words, the tens' digit shown.
    spoken = [];
    for (let i = 0; i < 60 && spoken[spoken.length - 1] !== 'end of document'; ++i)
      spoken = await readerDoes(run, 'next');
    await printSpoken(run, printed, 'columns');
  },

  async keyboard(launch, url, outDir) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    // Nothing focused: the program takes digits and Enter as ever.
    console.log('focused at first: ' + await run.evaluate(focusedName));
    await run.typeAndGenerate('347');
    for (let i = 0; i < 6; ++i)
      await pressAndTell(run, 'Tab', 'tab');
    await pressAndTell(run, 'Shift+Tab', 'shift tab');
    await run.engine.press('Space');
    await waitForStatus(run, 'Dizaines : 4');
    await waitForDigitUnder(run, layout.questions[1], 'the tens\' digit revealed');
    await run.save(outDir, 'tens-revealed');
    console.log('focused after space: ' + await run.evaluate(focusedName));
    await run.engine.press('Enter');
    await waitForStatus(run, 'Unit\u00e9s : 7');
    await waitForDigitUnder(run, layout.questions[2], 'the units\' digit revealed');
    console.log('focused after enter: ' + await run.evaluate(focusedName));
    await pressAndTell(run, 'Tab', 'tab out');
    await run.readConsole();
  },

  async tree(launch, url) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.engine.press('Tab');
    await run.typeDigits('347');
    await printTree(run, 'typed');
    await run.engine.press('Enter');
    await run.waitForLine('Generation : 347');
    await run.waitUntilStill('the board of 347');
    await waitForStatus(run, 'Nouveau tableau, 3 colonnes');
    await printTree(run, 'board');
    console.log('page text: ' + JSON.stringify(await run.evaluate(
      () => document.body.innerText + ' ' + document.title + ' ' + location.href)));
  },

  async axe(launch, url) {
    const run = await launch();
    await run.openTheExerciseScreen(url);
    await run.typeAndGenerate('347');
    await runAxe(run, 'three columns');
    // The mode button from the keyboard: Tab to it, Enter.
    for (const key of ['Tab', 'Tab', 'Tab'])
      await run.engine.press(key);
    await run.engine.press('Enter');
    await waitForStatus(run, 'Mode 2 colonnes : dizaines et unit\u00e9s');
    // Enter on a focused button is that button's: the focus leaves it, as a
    // click elsewhere would take it, for Enter to build the board.
    await run.evaluate(() => document.activeElement.blur());
    await run.typeAndGenerate('52');
    await runAxe(run, 'two columns');
  },
};

module.exports = { scenarios };
