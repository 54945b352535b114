// Loaded first by every page the start-up benchmark opens (startup.js puts
// it at the top of the page's head): notes on the page's own clock, which
// starts at navigation, when the page reaches each step of its start, and
// the frame that shows its first drawing.
//   firstCall    the first clear or draw call on a canvas
//   firstFrame   the next animation frame, in which that drawing is shown
//   script       a script element added to the page (the program's)
//   compileStart, compileEnd   WebAssembly compiled (compileStreaming) or
//                              compiled and instantiated, the first call
//   contextStart, contextEnd   the first WebGL context made
(function () {
  'use strict';
  var marks = window.__startMarks = {};
  function mark(name) {
    if (!(name in marks))
      marks[name] = performance.now();
  }

  function seen(context) {
    if ('firstCall' in marks || context.getParameter(context.FRAMEBUFFER_BINDING) !== null)
      return;
    mark('firstCall');
    requestAnimationFrame(function () {
      mark('firstFrame');
    });
  }
  [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (kind) {
    if (!kind)
      return;
    ['clear', 'drawArrays', 'drawElements'].forEach(function (name) {
      var original = kind.prototype[name];
      kind.prototype[name] = function () {
        seen(this);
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
