// The exercise's state between the program and its page, linked in with
// --js-library (app/PlatformWindow.cpp). The page keeps the last state the
// program handed it, and hands one back to a program it starts again after
// its drawing context was lost (web/page/recovery.js). The state is a short
// line of ASCII (app/ExerciseState.h), copied byte by byte.
mergeInto(LibraryManager.library, {
  plavorin_page_keep_state: function (text) {
    var line = '';
    for (var at = text; HEAPU8[at] !== 0; ++at)
      line += String.fromCharCode(HEAPU8[at]);
    if (Module['keepExerciseState'])
      Module['keepExerciseState'](line);
  },

  // Whether a state was written into buffer, of size bytes.
  plavorin_page_kept_state: function (buffer, size) {
    var line = Module['takeExerciseState'] ? Module['takeExerciseState']() : null;
    if (typeof line !== 'string' || line.length >= size || /[^\x20-\x7e]/.test(line))
      return 0;
    for (var i = 0; i < line.length; ++i)
      HEAPU8[buffer + i] = line.charCodeAt(i);
    HEAPU8[buffer + line.length] = 0;
    return 1;
  },
});
