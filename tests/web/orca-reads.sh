#!/usr/bin/env bash
# Orca, Debian's screen reader, reading a page of Plavorin in Firefox ESR on
# the X display of DISPLAY, driven from the keyboard with xdotool, as a
# pupil who cannot see the screen would use it:
#     orca-reads.sh URL FOLDER
# Tab until the layer's « Générer » is spoken (the intro is over), back to
# the entry field, 3 4 7 typed and Enter, Tab to the tens' « ? » and Space.
# Each step waits for the words it must bring, at a generous deadline.
# Prints "speech: <words>" for every line that Orca spoke, taken from its
# own debug log, and "step: <what>" as each step is reached. A D-Bus
# session of its own carries the accessibility bus; FOLDER holds the home,
# the profiles and the logs; everything started is stopped at the end.
set -uo pipefail
url="$1"
folder="$2"
mkdir -p "$folder/home" "$folder/run" "$folder/firefox"
chmod 700 "$folder/run"
export HOME="$folder/home" XDG_RUNTIME_DIR="$folder/run"
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 GNOME_ACCESSIBILITY=1
log="$folder/orca.debug"
: >"$log"
started=()
stop() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null
  done
  # Orca, told to end, may stay: it is ended at once.
  [ -z "${orca_pid:-}" ] || kill -KILL "$orca_pid" 2>/dev/null
  [ ! -f "${speechd_pid:-}" ] || kill "$(cat "$speechd_pid")" 2>/dev/null
  [ -z "${DBUS_SESSION_BUS_PID:-}" ] || kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  wait 2>/dev/null
  grep -a "SPEECH OUTPUT: '" "$log" | sed -E "s/^.*SPEECH OUTPUT: '(.*)'.*$/speech: \1/"
}
trap stop EXIT

eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/bus.log" 2>&1 &
started+=($!)
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
# Speech Dispatcher started beforehand and kept: started by Orca, it ends
# when no client comes within five seconds, which Orca, slow to start on a
# busy machine, misses; it then refuses to start again, and Orca speaks
# nothing.
# With no sound server nor card here, every output module fails to open its
# audio, and Speech Dispatcher, with no module, ends: its dummy module
# (the one installed with it) plays to ALSA's null device.
mkdir -p "$HOME/.config/speech-dispatcher"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'END'
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule dummy
END
speech-dispatcher --spawn --timeout 0 >"$folder/speech-dispatcher.log" 2>&1
speechd_pid="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
orca --replace --debug-file="$log" >"$folder/orca.log" 2>&1 &
orca_pid=$!

# Until Orca has spoken words that start with pattern since line from of
# its log, for at most seconds (240 by default).
spoken_since() {
  local from="$1" pattern="$2" seconds="${3:-240}" waited=0
  while ! tail -n +"$from" "$log" | grep -aq "SPEECH OUTPUT: '$pattern"; do
    sleep 0.5
    waited=$((waited + 1))
    if [ "$waited" -ge $((seconds * 2)) ]; then
      echo "not spoken in ${seconds} s: $pattern" >&2
      return 1
    fi
  done
}
lines() { wc -l <"$log"; }

spoken_since 1 "Screen reader on" || { echo "orca never spoke" >&2; exit 1; }
# No first-run tab nor data-reporting bar over the page.
cat >"$folder/firefox/user.js" <<'END'
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
END
firefox-esr --no-remote --profile "$folder/firefox" "$url" >"$folder/firefox.log" 2>&1 &
started+=($!)
window=$(xdotool search --sync --onlyvisible --class firefox | head -1)
# With no window manager nothing gives Firefox's window the focus, and Orca
# speaks only for the application that is active.
xdotool windowfocus --sync "$window"
spoken_since 1 "Finished loading Plavorin" || { echo "the page never loaded" >&2; exit 1; }
key() { xdotool key --window "$window" "$@"; }
echo "step: loaded"

# During the intro the layer holds the field alone: Tab leaves the page.
# Once the exercise screen shows, Tab from the field reaches « Générer ».
for ((tries = 0; ; ++tries)); do
  [ "$tries" -lt 120 ] || { echo "no « Générer » reached" >&2; exit 1; }
  from=$(lines)
  key Tab
  # Whatever the focus reached, past the key's own name ('tab').
  spoken_since "$from" "[[:upper:]]" || exit 1
  if tail -n +"$from" "$log" | grep -aq "SPEECH OUTPUT: 'Générer push button"; then
    break
  fi
done
echo "step: exercise screen"
from=$(lines)
key shift+Tab
spoken_since "$from" "Nombre à représenter password text" || exit 1
echo "step: field"
# The page's field hands each digit to the program and shows the dots that
# the program draws. The board's status says the digits arrived.
from=$(lines)
key 3 4 7
echo "step: typed"
key Return
spoken_since "$from" "Nouveau tableau, 3 colonnes" || exit 1
echo "step: board"
for name in "Générer" "Passer à 2 colonnes" "Afficher le chiffre des centaines" \
            "Afficher le chiffre des dizaines"; do
  from=$(lines)
  key Tab
  spoken_since "$from" "$name" || exit 1
done
echo "step: tens"
from=$(lines)
key space
spoken_since "$from" "Dizaines : 4" || exit 1
echo "step: revealed"
