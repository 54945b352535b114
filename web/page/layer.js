// The page's layer over the canvas, for a keyboard and a screen reader:
// real buttons over the controls the program draws, the entry field placed
// over its drawing, each column's content in words, and a polite status
// after each action. The program describes its screen (app/
// ScreenDescription.h) through Module.pageLayer at the end of any frame
// that changed it: begin, then control and column once each in order, then
// end; the layer keeps no copy of the picture's layout of its own. A button
// used asks the program for its control by index (nextActivation), which
// the program's next frame takes as a click on it.
(function () {
  'use strict';
  var root = document.documentElement;
  var picture = document.getElementById('picture');
  var field = document.getElementById('digits');
  var controls = document.getElementById('controls');
  var columns = document.getElementById('columns');
  var status = document.getElementById('status');
  // The program's actions (ControlAction), by number.
  var typeNumber = 0;
  var reveal = 3;
  var size = null;
  var described = null;
  var buttons = [];
  var activations = [];
  var announced = 0;

  // The ring of focus shows for the keyboard only: a pointer or a finger
  // that lands on the entry field shows nothing.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'Tab')
      root.classList.add('keys');
  }, true);
  ['pointerdown', 'touchstart', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, function () {
      root.classList.remove('keys');
    }, { capture: true, passive: true });
  });

  // Space and Enter on a button of the layer are the browser's own click,
  // which goes to the program as that button's control: the program's key
  // listeners (registered after this one) must not take them as its own
  // Enter. Every other key goes on to the program as before.
  function keepForTheButton(event) {
    if (event.target instanceof HTMLButtonElement && controls.contains(event.target) &&
        (event.key === 'Enter' || event.key === ' ' || event.key === 'Spacebar'))
      event.stopImmediatePropagation();
  }
  window.addEventListener('keydown', keepForTheButton, true);
  window.addEventListener('keyup', keepForTheButton, true);

  function place(element, box) {
    if (!size)
      return;
    element.style.left = (100 * box[0] / size[0]) + '%';
    element.style.top = (100 * box[1] / size[1]) + '%';
    element.style.width = (100 * box[2] / size[0]) + '%';
    element.style.height = (100 * box[3] / size[1]) + '%';
  }

  function activate(event) {
    activations.push(Number(event.currentTarget.dataset.control));
    // Wakes a program at rest (web/pageWaits.js).
    window.dispatchEvent(new Event('plavorin-control'));
  }

  // A control's lasting identity: its action, and a « ? »'s column (its
  // name says which). The mode button keeps its element when its name
  // changes with the mode.
  function identity(control) {
    return control.action === reveal ? control.name : String(control.action);
  }

  // The button for a control, the same element as long as the control
  // lasts, so that the focus stays on it from one board to the next.
  function buttonFor(control, kept) {
    var button = null;
    for (var i = 0; i < kept.length && !button; ++i) {
      if (kept[i] && kept[i].dataset.identity === identity(control)) {
        button = kept[i];
        kept[i] = null;
      }
    }
    if (!button) {
      button = document.createElement('button');
      button.type = 'button';
      button.className = 'over-picture';
      button.dataset.identity = identity(control);
      button.addEventListener('click', activate);
    }
    if (button.getAttribute('aria-label') !== control.name)
      button.setAttribute('aria-label', control.name);
    return button;
  }

  // The focused control gone (a « ? » used): the focus goes to the next
  // control, or the last one, never to nowhere.
  function keepFocus(lostAt) {
    var shown = [field].concat(buttons);
    shown[Math.min(lostAt, shown.length - 1)].focus({ preventScroll: true });
  }

  function showControls(list) {
    var kept = buttons.slice();
    var focusedAt = buttons.indexOf(document.activeElement);
    buttons = [];
    list.forEach(function (control, index) {
      if (control.action === typeNumber) {
        place(field, control.box);
        return;
      }
      var button = buttonFor(control, kept);
      button.dataset.control = index;
      place(button, control.box);
      // In the order of focus: moved only when out of place.
      var before = buttons.length ? buttons[buttons.length - 1].nextSibling
                                  : controls.firstChild;
      if (button !== before)
        controls.insertBefore(button, before);
      buttons.push(button);
    });
    kept.forEach(function (button) {
      if (button)
        button.remove();
    });
    // After the program's frame, not inside it: the focus's own events go
    // to the program's listeners.
    if (focusedAt >= 0 && buttons.indexOf(document.activeElement) < 0)
      Promise.resolve().then(function () {
        keepFocus(focusedAt + 1);
      });
  }

  function showColumns(list) {
    while (columns.children.length > list.length)
      columns.lastChild.remove();
    list.forEach(function (column, index) {
      var item = columns.children[index];
      if (!item) {
        item = document.createElement('li');
        item.className = 'over-picture';
        columns.appendChild(item);
      }
      if (item.textContent !== column.words)
        item.textContent = column.words;
      place(item, column.box);
    });
  }

  // The field holds what the picture shows in it, one dot per digit typed,
  // so that a screen reader says as many dots as there are digits, and
  // never a digit (web/page/start.js gives it back after each character
  // that a tablet's keyboard types into it).
  function showDots(count) {
    var dots = new Array(count + 1).join('\u2022');
    if (field.dataset.dots === dots)
      return;
    field.dataset.dots = dots;
    field.value = dots;
    if (document.activeElement === field)
      field.setSelectionRange(dots.length, dots.length);
  }

  // Each action's words once: the same words again are said again.
  function announce(words, count) {
    if (count === announced)
      return;
    announced = count;
    status.textContent = status.textContent === words ? words + '\u00a0' : words;
  }

  var layer = {
    begin: function (exerciseShown, dots) {
      described = { shown: exerciseShown, dots: dots, controls: [], columns: [] };
    },
    control: function (action, name, box) {
      described.controls.push({ action: action, name: name, box: box });
    },
    column: function (words, box) {
      described.columns.push({ words: words, box: box });
    },
    end: function (announcement, count) {
      showDots(described.dots);
      showControls(described.controls);
      showColumns(described.columns);
      announce(announcement, count);
    },
    nextActivation: function () {
      return activations.length ? activations.shift() : -1;
    },
  };

  // The picture's shape, given by the program before it opens its window
  // in the canvas.
  function takePictureSize() {
    size = [Module._plavorin_picture_width(), Module._plavorin_picture_height()];
    picture.style.setProperty('--picture-width', size[0]);
    picture.style.setProperty('--picture-height', size[1]);
  }

  // No program without WebGL: the page shows its message instead.
  if (!window.Module || !window.Module.canvas)
    return;
  Module.pageLayer = layer;
  var runtimeInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    takePictureSize();
    if (runtimeInitialized)
      runtimeInitialized();
  };
})();
