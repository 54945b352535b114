// Where the page's controls are in the 950 x 750 view (from
// tests/harness/ScreenLayout.h), and what the exercise screen shows once the
// intro and its fade are over, for the scripts that drive the pages.
'use strict';

const viewWidth = 950;
const viewHeight = 750;

const layout = {
  generate: { x: 475, y: 700 },
  generateBody: { x: 408, y: 688 },
  entryField: { x: 637.5, y: 707.5 },
  dots: [{ x: 616, y: 707.5 }, { x: 636.75, y: 707.5 }, { x: 657.5, y: 707.5 }],
  questions: [{ x: 174, y: 630 }, { x: 475, y: 630 }, { x: 776, y: 630 }],
};
// The three columns' fills, "Générer" at rest and an empty entry field.
const exerciseProbes = [
  { at: { x: 44, y: 300 }, rgb: [255, 200, 200] },
  { at: { x: 345, y: 300 }, rgb: [200, 255, 200] },
  { at: { x: 645, y: 300 }, rgb: [255, 255, 200] },
  { at: layout.generateBody, rgb: [60, 60, 60] },
  ...layout.dots.map(at => ({ at, rgb: [0, 0, 0] })),
];

// The dots of an entry field that holds count digits.
function dotProbes(count) {
  return layout.dots.map((at, i) => ({ at, rgb: i < count ? [255, 255, 255] : [0, 0, 0] }));
}

module.exports = { viewWidth, viewHeight, layout, exerciseProbes, dotProbes };
