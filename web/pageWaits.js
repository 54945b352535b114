// The two waits of the program's frame loop in a page, linked in with
// --js-library and reached through ASYNCIFY: the program's stack is put
// aside while the browser has its turn, and taken up again where it left.
//
// sfml_page_show_frame: the browser shows the canvas as it is, at once.
//
// sfml_page_wait_for_frame: the frame loop's wait for its next frame, once
// at the end of every frame (app/PlatformWindow.cpp). Frames are 1/60 s
// apart on the clock of the browser's animation frames, whatever the
// screen's rate: at 60 Hz one frame in each animation frame, at 120 Hz one in every other, at 144 Hz
// five in twelve. A frame runs inside the animation frame that it falls in,
// so its drawing shows in that very frame. An animation frame that comes
// late (a slow machine, a 50 Hz screen) runs the frame it missed as well,
// never more than two; one that comes far later (a hidden tab, which gets
// none) starts the count afresh rather than making up for the lost time.
//
// Once the program's first frame has been shown, the page is told with the
// event "plavorin:first-frame" on window: what waits for the program not
// to share its start (the site's offline copy) goes on then.
//
// sfml_page_wait_for_event: a resting program waits for the page's next
// input, a resize, a return to the tab or a button of the page's layer
// used (plavorin-control, web/page/layer.js), with no timer and no
// animation frame asked for meanwhile. It goes on in the next animation frame, by
// which time the window's own listeners have queued the event, and that
// animation frame counts as its frame.
mergeInto(LibraryManager.library, {
  $PageFrames__deps: ['$Asyncify', '$handleException'],
  $PageFrames: {
    period: 1000 / 60,
    // A frame is due a quarter of a period before its time, so that the
    // jitter of animation frames at 60 or 120 Hz never moves one to the
    // next animation frame.
    earliness: 0.25,
    // More frames late than this, the count starts again.
    patience: 4,
    // Frames run in one animation frame at most.
    catchUp: 2,
    // The time of frame 0 on the animation frames' clock; none before the
    // first wait and after a rest.
    origin: null,
    frames: 0,
    // The time of the animation frame the program runs in, and how many
    // frames it has run in it; null when it runs in another task.
    turnTime: null,
    framesInTurn: 0,
    due: function (frame) {
      return PageFrames.origin + (frame - PageFrames.earliness) * PageFrames.period;
    },
    // The count starts again with frame number frame at time.
    startAt: function (time, frame) {
      PageFrames.origin = time - frame * PageFrames.period;
    },
    // main's return after a wait of the program's reaches emscripten in the
    // wait's own callback, which would drop it: it ends the runtime as a
    // return without a wait does, so that the page learns of a failed start
    // (onExit) and of its status.
    keepMainsReturn: function () {
      if (Asyncify.asyncPromiseHandlers)
        return;
      Asyncify.asyncPromiseHandlers = {
        resolve: function (status) {
          try {
            (typeof exitJS == 'function' ? exitJS : exit)(status);
          } catch (error) {
            handleException(error);
          }
        },
        reject: handleException,
      };
    },
    firstFrameShown: false,
    // The second frame runs once the first one's picture is on screen.
    tellFirstFrameShown: function () {
      if (PageFrames.firstFrameShown || PageFrames.frames < 2)
        return;
      PageFrames.firstFrameShown = true;
      setTimeout(function () {
        window.dispatchEvent(new Event('plavorin:first-frame'));
      });
    },
    // Runs the next frame if it is due at time, the time of an animation
    // frame; whether it did.
    runFrameIn: function (time, wakeUp) {
      var next = PageFrames.frames + 1;
      var late = time - PageFrames.due(next);
      if (PageFrames.origin === null || late > PageFrames.patience * PageFrames.period)
        PageFrames.startAt(time, next);
      if (time < PageFrames.due(next))
        return false;
      PageFrames.frames = next;
      if (PageFrames.turnTime !== time) {
        PageFrames.turnTime = time;
        PageFrames.framesInTurn = 0;
      }
      ++PageFrames.framesInTurn;
      PageFrames.tellFirstFrameShown();
      wakeUp();
      return true;
    },
  },

  sfml_page_wait_for_frame__deps: ['$PageFrames', '$Asyncify'],
  sfml_page_wait_for_frame: function () {
    // handleSleep calls this function again when the program goes on, and
    // the function given to it only when the wait begins: the counting is
    // done there. A wakeUp called at once goes on without a wait.
    Asyncify.handleSleep(function (wakeUp) {
      var turn = PageFrames.turnTime;
      // Still in the animation frame of the last frame: the next one goes on
      // at once if that animation frame came late enough to be its too.
      if (turn !== null && PageFrames.framesInTurn < PageFrames.catchUp &&
          PageFrames.runFrameIn(turn, wakeUp))
        return;
      PageFrames.turnTime = null;
      PageFrames.keepMainsReturn();
      requestAnimationFrame(function tick(time) {
        if (!PageFrames.runFrameIn(time, wakeUp))
          requestAnimationFrame(tick);
      });
    });
  },

  // Hands the browser its turn until it has shown what was drawn so far:
  // the animation frame that shows it, and the task right after it.
  sfml_page_show_frame__deps: ['$PageFrames', '$Asyncify'],
  sfml_page_show_frame: function () {
    Asyncify.handleSleep(function (wakeUp) {
      PageFrames.keepMainsReturn();
      requestAnimationFrame(function () {
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
          channel.port1.close();
          wakeUp();
        };
        channel.port2.postMessage(null);
      });
    });
  },

  sfml_page_wait_for_event__deps: ['$PageFrames', '$Asyncify'],
  sfml_page_wait_for_event: function () {
    Asyncify.handleSleep(function (wakeUp) {
      PageFrames.turnTime = null;
      PageFrames.keepMainsReturn();
      var windowEvents = ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel',
                          'touchstart', 'touchmove', 'touchend', 'touchcancel', 'focus',
                          'blur', 'resize', 'plavorin-control'];
      var options = { capture: true, passive: true };
      function wake() {
        windowEvents.forEach(function (type) {
          window.removeEventListener(type, wake, options);
        });
        document.removeEventListener('visibilitychange', wake, options);
        requestAnimationFrame(function (time) {
          PageFrames.startAt(time, PageFrames.frames);
          PageFrames.turnTime = time;
          PageFrames.framesInTurn = 1;
          wakeUp();
        });
      }
      windowEvents.forEach(function (type) {
        window.addEventListener(type, wake, options);
      });
      document.addEventListener('visibilitychange', wake, options);
    });
  },
});
