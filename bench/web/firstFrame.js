// Loaded first by every page the start-up benchmark opens (startup.js puts
// it at the top of the page's head): notes on the page's own clock, which
// starts at navigation, when the page reaches each step of its start, and
// the frame that shows its first drawing.
//   firstCall    the first clear or draw call on a canvas (a page's fill of
//                its background colour is one, and looks like no page yet)
//   firstDraw    the first draw call: the first thing drawn on the canvas
//   firstFrame   the next animation frame, in which that drawing is shown
//   script       a script element added to the page (the program's)
//   compileStart, compileEnd   WebAssembly compiled (compileStreaming) or
//                              compiled and instantiated, the first call
//   contextStart, contextEnd   the first WebGL context made
//   mainStart    the program's runtime ready, its main about to run
(function () {
  'use strict';
  var marks = window.__startMarks = {};
  function mark(name) {
    if (!(name in marks))
      marks[name] = performance.now();
  }

  // Calls into a texture (a framebuffer of the program's own) are not yet
  // on the canvas.
  function onCanvas(context) {
    return context.getParameter(context.FRAMEBUFFER_BINDING) === null;
  }
  function called(context) {
    if (!('firstCall' in marks) && onCanvas(context))
      mark('firstCall');
  }
  function drawn(context) {
    if ('firstDraw' in marks || !onCanvas(context))
      return;
    mark('firstCall');
    mark('firstDraw');
    requestAnimationFrame(function () {
      mark('firstFrame');
    });
  }
  [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (kind) {
    if (!kind)
      return;
    [['clear', called], ['drawArrays', drawn], ['drawElements', drawn]].forEach(function (hook) {
      var original = kind.prototype[hook[0]];
      kind.prototype[hook[0]] = function () {
        hook[1](this);
        return original.apply(this, arguments);
      };
    });
  });

  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type) {
    var first = !('contextStart' in marks) && /webgl/.test(type);
    if (first)
      mark('contextStart');
    var context = getContext.apply(this, arguments);
    if (first)
      mark('contextEnd');
    return context;
  };

  var appendChild = Node.prototype.appendChild;
  Node.prototype.appendChild = function (child) {
    if (child && child.tagName === 'SCRIPT')
      mark('script');
    return appendChild.apply(this, arguments);
  };

  // The page hands the program's runtime its settings as window.Module;
  // the runtime calls their onRuntimeInitialized right before main.
  var pageModule;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: function () { return pageModule; },
    set: function (value) {
      pageModule = value;
      if (!value || typeof value != 'object' || value.__marked)
        return;
      value.__marked = true;
      var before = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        mark('mainStart');
        if (before)
          return before.apply(this, arguments);
      };
    },
  });

  ['compileStreaming', 'instantiate', 'instantiateStreaming'].forEach(function (name) {
    var original = WebAssembly[name];
    if (!original)
      return;
    WebAssembly[name] = function () {
      mark('compileStart');
      return original.apply(WebAssembly, arguments).then(function (result) {
        mark('compileEnd');
        return result;
      });
    };
  });
})();
