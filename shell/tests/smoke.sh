#!/usr/bin/env bash
# Opens the real window under Xvfb and checks it: title, size and minimum size, that the
# interface draws, that a Ctrl-click on an https link (in a page and in the editor) reaches
# the system opener while javascript: and file: links do not, that about: pages never
# replace the app, and that an http image is blocked.
# Then it checks the desktop's parts: Ctrl+Q, the remembered size, downloads, file choosers,
# printing, notifications and a second start on the same data folder.
# Usage: smoke.sh KELPMILL_TEST_BINARY SCREENSHOT_PATH (the test build, which has the hooks)
set -u
binary=$(realpath "$1")
shot=${2:-/tmp/kelpmill-smoke.png}

if [ -z "${SMOKE_INSIDE_XVFB:-}" ]; then
  export SMOKE_INSIDE_XVFB=1
  # -noreset: the server must not restart between two runs of the window, when it has no client.
  exec xvfb-run -a -s "-screen 0 1400x900x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
site=""
trap 'kill $pid $site 2>/dev/null; wait 2>/dev/null; [ -n "${SMOKE_KEEP:-}" ] && cp -r "$work" "$SMOKE_KEEP"; rm -rf "$work"' EXIT
passed=0
failed=0
check() { # name, then a command that succeeds when the check holds
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
  fi
}

cat >"$work/opener" <<SH
#!/bin/sh
echo "\$1" >>"$work/opened"
SH
chmod +x "$work/opener"
touch "$work/opened" "$work/events"

# A reachable foreign page, to check that the top frame never leaves the app.
mkdir -p "$work/site"
echo '<title>foreign</title>' >"$work/site/index.html"
python3 -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/site.log" 2>&1 &
site=$!
site_port=""
read_site_port() { site_port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/site.log" | head -n 1); [ -n "$site_port" ]; }

# Links and an image at fixed places, for real clicks.
write_page_script() {
  cat >"$work/page.js" <<JS
(function () {
  var box = document.createElement('div');
  box.setAttribute('style', 'position:fixed;left:0;top:0;z-index:2147483647;background:#fff');
  var link = 'display:block;width:240px;height:40px;';
  box.innerHTML =
    '<a href="https://example.com/smoke" style="' + link + 'background:#cde">https link</a>' +
    '<a target="_blank" href="javascript:void(document.title=1)" style="' + link + 'background:#edc">javascript link</a>' +
    '<a target="_blank" href="file:///etc/hostname" style="' + link + 'background:#dec">file link</a>' +
    '<a href="http://127.0.0.1:$site_port/" style="' + link + 'background:#ccc">reachable page</a>' +
    '<a href="https://127.0.0.1:65111/" style="' + link + 'background:#eee">unreachable page</a>' +
    '<a href="about:blank" style="' + link + 'background:#dce">about link</a>' +
    '<img alt="" src="http://127.0.0.1:1/smoke-blocked.png" width="1" height="1">';
  document.body.appendChild(box);

  // F9 sends the top frame to about:blank; F10 asks whoever is on screen to answer through
  // the bridge, which only the app's own page can do.
  document.addEventListener('keydown', function (event) {
    if (event.key === 'F9') location = 'about:blank';
    if (event.key === 'F10') window.__KELPMILL_SHELL__.openUrl('https://app-here.invalid/');
  });

  // Reports when the closing test's text is on screen, and holds the window open for a
  // moment when it is closed, to show that closing waits for the page.
  var shell = window.__KELPMILL_SHELL__;
  var titled = setInterval(function () {
    var active = document.activeElement;
    if (!active || !active.classList || !active.classList.contains('page-title')) return;
    clearInterval(titled);
    shell.openUrl('https://new-page.invalid/');
  }, 20);
  var typed = setInterval(function () {
    var body = document.querySelector('.block-editor');
    if (!body || body.textContent.indexOf('typed right before closing') < 0) return;
    clearInterval(typed);
    shell.openUrl('https://typed.invalid/');
  }, 20);
  shell.onBeforeClose(function () {
    return new Promise(function (resolve) {
      setTimeout(function () {
        shell.openUrl('https://closed.invalid/').then(resolve, resolve);
      }, 300);
    });
  });
})();
JS
}

wait_for_site() { for _ in $(seq 50); do read_site_port && return 0; sleep 0.1; done; return 1; }
wait_for_site
write_page_script

# Installing lays out the shipped program (without the test hooks), its desktop entry,
# icons and AppStream data; uninstalling takes them all away again.
staged="$work/staged"
DESTDIR="$staged" cmake --install "$(dirname "$binary")" --prefix /usr/local >/dev/null
share="$staged/usr/local/share"
installed_all() {
  local f
  for f in bin/kelpmill share/applications/dev.kelpmill.Kelpmill.desktop \
    share/metainfo/dev.kelpmill.Kelpmill.metainfo.xml \
    share/icons/hicolor/scalable/apps/dev.kelpmill.Kelpmill.svg \
    share/icons/hicolor/48x48/apps/dev.kelpmill.Kelpmill.png \
    share/icons/hicolor/512x512/apps/dev.kelpmill.Kelpmill.png; do
    [ -s "$staged/usr/local/$f" ] || { echo "missing $f"; return 1; }
  done
}
check "install lays out the program, its desktop entry, icons and AppStream data" installed_all
check "the installed program has no test hooks" test "$(grep -c KELPMILL_TEST_SCRIPT "$staged/usr/local/bin/kelpmill")" -eq 0
check "the desktop entry validates" desktop-file-validate "$share/applications/dev.kelpmill.Kelpmill.desktop"
if command -v appstreamcli >/dev/null; then
  check "the AppStream data validates" appstreamcli validate --no-net "$share/metainfo/dev.kelpmill.Kelpmill.metainfo.xml"
fi
make -s -C "$(dirname "$0")/../.." uninstall DESTDIR="$staged" >/dev/null
check "uninstall removes every installed file" test "$(find "$staged" -type f | wc -l)" -eq 0

touch "$work/not-a-folder"
"$binary" --data-dir "$work/not-a-folder/data" >"$work/no-folder.out" 2>&1
status=$?
check "a data folder that cannot be made stops with the reason" test "$status" -eq 1 -a \
  "$(cat "$work/no-folder.out")" = "error while running Kelpmill: cannot use the data folder $work/not-a-folder/data: Not a directory"

GTK_A11Y=none KELPMILL_OPENER="$work/opener" KELPMILL_EVENT_LOG="$work/events" \
  KELPMILL_TEST_SCRIPT="$work/page.js" \
  "$binary" --data-dir "$work/data" >"$work/stdout" 2>&1 &
pid=$!

wait_for() { # seconds, then a command
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Kelpmill$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
check "window opens with title Kelpmill" wait_for 30 find_window
check "interface reports ready" wait_for 30 grep -qx ready "$work/events"

geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
size_is() { [ "$(geometry)" = "$1" ]; }
check "window is 1280x820" wait_for 5 size_is 1280x820

# Ready comes before the first paint; a busy machine may take a while to draw.
colours=0
drawn() {
  import -window root "$shot" 2>/dev/null
  colours=$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -gt 16 ]
}
wait_for 20 drawn
check "screenshot is not blank ($colours colours)" test "$colours" -gt 16

xdotool windowsize "$window" 500 300
sleep 0.5
at_least_minimum() {
  local g w h
  g=$(geometry)
  w=${g%x*}
  h=${g#*x}
  [ "$w" -ge 720 ] && [ "$h" -ge 480 ] && [ "$w" -lt 1280 ]
}
check "window stops at 720x480 ($(geometry))" wait_for 5 at_least_minimum
xdotool windowsize "$window" 1280 820
sleep 0.5

click() { # x y, with Ctrl held when the third argument is ctrl
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  if [ "${3:-}" = ctrl ]; then
    xdotool keydown ctrl click 1 keyup ctrl
  else
    xdotool click 1
  fi
  sleep 0.5
}
click 100 60
click 100 100
opened() { grep -qx "$1" "$work/opened"; }
check "javascript: and file: links never reach the opener" test "$(wc -l <"$work/opened")" -eq 0
click 100 140
check "a plain click on a reachable page hands it over" wait_for 5 opened "http://127.0.0.1:$site_port/"
click 100 180
check "a plain click on an unreachable page hands it over" wait_for 5 opened "https://127.0.0.1:65111/"
app_answers() { [ "$(grep -c app-here "$work/opened")" -eq "$1" ]; }
click 100 220
xdotool key --window "$window" F10
check "a click on an about: link leaves the app in place" wait_for 5 app_answers 1
xdotool key --window "$window" F9
sleep 1
xdotool key --window "$window" F10
check "location = 'about:blank' leaves the app in place" wait_for 5 app_answers 2
check "both about: visits were refused" test "$(grep -c '^refuse about:blank' "$work/events")" -eq 2
# Only the app's own page can use the bridge, so this proves the app is still on screen.
click 100 20 ctrl
check "ctrl-click on https link reaches the opener" wait_for 5 opened https://example.com/smoke
check "nothing else reached the opener" test "$(grep -vc invalid/ "$work/opened")" -eq 3
check "http image is blocked by the content security policy" grep -q '^csp img-src http://127.0.0.1:1/smoke-blocked.png' "$work/events"
check "the app itself breaks no policy rule" test "$(grep '^csp' "$work/events" | grep -vc smoke-blocked)" -eq 0
check "window still shows the app" kill -0 "$pid"

# Closing waits for the page to finish (its pending writes), and what was typed just before
# is there in the next run: type into a new page, stop the program as soon as the text is
# on screen, then read the page back.
xdotool key --window "$window" ctrl+n
wait_for 30 opened https://new-page.invalid/
xdotool type --window "$window" --delay 5 "Closing"
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 5 "typed right before closing"
wait_for 30 opened https://typed.invalid/
kill -TERM "$pid"
wait "$pid"
check "closing waits for the page to finish" wait_for 5 opened https://closed.invalid/
cat >"$work/check.js" <<'JS'
(function () {
  var started = Date.now();
  var timer = setInterval(function () {
    var body = document.querySelector('.block-editor');
    var text = body ? body.textContent : '';
    if (text.indexOf('typed right before closing') < 0 && Date.now() - started < 30000) return;
    clearInterval(timer);
    window.__KELPMILL_SHELL__.openUrl('https://check.invalid/?' + encodeURIComponent(text));
  }, 200);

  window.__KELPMILL_SHELL__.onBeforeClose(function () {
    return window.__KELPMILL_SHELL__.openUrl('https://quit-closed.invalid/');
  });

  // Reports when a new page's empty title has the focus, so its title is typed there.
  var titled = setInterval(function () {
    var active = document.activeElement;
    if (!active || !active.classList || !active.classList.contains('page-title') || active.value !== '') return;
    clearInterval(titled);
    window.__KELPMILL_SHELL__.openUrl('https://new-page.invalid/');
  }, 20);

  // Then reports where the editor's link is, for a real Ctrl-click on it.
  var linked = setInterval(function () {
    var link = document.querySelector('.block-editor a[href="https://example.com/editor-link"]');
    if (!link) return;
    clearInterval(linked);
    var box = link.getBoundingClientRect();
    var at = Math.round(box.left + box.width / 2) + '/' + Math.round(box.top + box.height / 2);
    window.__KELPMILL_SHELL__.openUrl('https://link-at.invalid/' + at);
  }, 100);
})();
JS
GTK_A11Y=none KELPMILL_OPENER="$work/opener" KELPMILL_EVENT_LOG="$work/events" \
  KELPMILL_TEST_SCRIPT="$work/check.js" "$binary" --data-dir "$work/data" >>"$work/stdout" 2>&1 &
pid=$!
reported() { grep -q '^https://check.invalid/' "$work/opened"; }
wait_for 40 reported
check "text typed right before closing is kept" grep -qx 'https://check.invalid/?typed%20right%20before%20closing' "$work/opened" ||
  grep -h 'invalid' "$work/opened"

# A link typed into the editor opens with Ctrl held, through the opener (the editor handles
# the click itself, so the injected link opener never sees it).
find_window
# The first window's new page reported already; this one must report its own.
grep -vx https://new-page.invalid/ "$work/opened" >"$work/opened.new"
mv "$work/opened.new" "$work/opened"
xdotool key --window "$window" ctrl+n
wait_for 30 opened https://new-page.invalid/
xdotool type --window "$window" --delay 5 "Links"
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 5 "https://example.com/editor-link "
link_at() { grep -q '^https://link-at.invalid/' "$work/opened"; }
wait_for 10 link_at
position=$(sed -n 's|^https://link-at.invalid/||p' "$work/opened" | head -n 1)
click "${position%/*}" "${position#*/}" ctrl
check "ctrl-click on an editor link reaches the opener" wait_for 5 opened https://example.com/editor-link

# Ctrl+Q quits as closing does: the page stores its last writes first. The size the window
# had is there at the next start.
xdotool windowsize "$window" 1100 760
wait_for 5 size_is 1100x760
xdotool key --window "$window" ctrl+q
exited() { ! kill -0 "$pid" 2>/dev/null; }
check "ctrl+q quits" wait_for 10 exited
check "ctrl+q lets the page finish first" wait_for 2 opened https://quit-closed.invalid/

# The desktop's parts, with stand-ins for the dialogs: downloads, file choosers, printing,
# notifications, and a second start on the same data folder. (F7 is WebKit's own: it asks
# about caret browsing.)
mkdir -p "$work/saved"
printf 'first' >"$work/pick-1.txt"
printf 'second!' >"$work/pick-2.txt"
cat >"$work/desktop.js" <<'JS'
(function () {
  if (location.protocol !== 'kelpmill:') return;
  var shell = window.__KELPMILL_SHELL__;
  function report(what) { shell.openUrl('https://' + what); }
  shell.onEvent(function (event) {
    report('event.invalid/?' + event.kind + '=' + event.saved + '/' + encodeURIComponent(event.name));
  });
  function download(name, text) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  }
  var toasted = setInterval(function () {
    if (document.body.innerText.indexOf('Saved \u201csecond.txt\u201d') < 0) return;
    clearInterval(toasted);
    report('toast.invalid/');
  }, 100);
  document.addEventListener('keydown', function (event) {
    if (event.key === 'F5') download('../../.evil name.txt', 'downloaded bytes');
    if (event.key === 'F6') {
      var a = document.createElement('a');
      a.href = 'data:text/plain,more%20bytes';
      a.download = 'second.txt';
      a.click();
    }
    if (event.key === 'F4') {
      // In the document while the chooser is open, as the app's own inputs are: WebKit drops
      // the answer for an input that was collected meanwhile, which a detached one may be.
      var input = document.createElement('input');
      input.type = 'file';
      input.multiple = true;
      input.accept = 'text/plain';
      input.hidden = true;
      input.addEventListener('change', function () {
        input.remove();
        var files = Array.prototype.map.call(input.files, function (f) { return f.name + ':' + f.size; });
        report('files.invalid/?' + files.join(','));
      });
      document.body.appendChild(input);
      input.click();
    }
    if (event.key === 'F8') window.print();
    if (event.key === 'F2') {
      // As the page export prints: the page alone in an invisible frame.
      var frame = document.createElement('iframe');
      frame.style.cssText = 'position:fixed;width:0;height:0;border:0';
      frame.addEventListener('load', function () { frame.contentWindow.print(); }, { once: true });
      frame.srcdoc = '<title>framed</title><h1>Printed from a frame</h1>';
      document.body.append(frame);
    }
    if (event.key === 'F9') {
      report('permission.invalid/?' + Notification.permission);
      var note = new Notification('Kelpmill reminder', { body: 'smoke reminder' });
      note.onclick = function () { report('notification-clicked.invalid/'); };
    }
  });
})();
JS
KELPMILL_SAVE_DIALOG="$work/saved" KELPMILL_CHOOSE_FILES="$work/pick-1.txt:$work/pick-2.txt" \
  KELPMILL_PRINT_TO="$work/printed.pdf" KELPMILL_CLICK_NOTIFICATIONS=1 \
  GTK_A11Y=none KELPMILL_OPENER="$work/opener" KELPMILL_EVENT_LOG="$work/events" \
  KELPMILL_TEST_SCRIPT="$work/desktop.js" "$binary" --data-dir "$work/data" >>"$work/stdout" 2>&1 &
pid=$!
wait_for 30 find_window
ready_twice() { [ "$(grep -cx ready "$work/events")" -ge 3 ]; }
wait_for 30 ready_twice
wait_for 5 size_is 1100x760
check "the window comes back at its last size ($(geometry))" size_is 1100x760

xdotool key --window "$window" F5
saved_first() { [ "$(cat "$work/saved/evil name.txt" 2>/dev/null)" = "downloaded bytes" ]; }
check "a download is saved under its safe name with its bytes" wait_for 10 saved_first
check "the page hears the download was saved" wait_for 5 opened "https://event.invalid/?download=true/evil%20name.txt"
xdotool key --window "$window" F6
check "the next save dialog opens in the folder used last" wait_for 10 grep -qx "save-dialog second.txt in $work/saved" "$work/events"
saved_second() { [ "$(cat "$work/saved/second.txt" 2>/dev/null)" = "more bytes" ]; }
check "a data: address downloads too" wait_for 10 saved_second
check "the page shows that it was saved" wait_for 5 opened https://toast.invalid/
import -window root "${shot%.png}-saved.png" 2>/dev/null

xdotool key --window "$window" F4
check "a file chooser hands the chosen files to the page" wait_for 10 opened "https://files.invalid/?pick-1.txt:5,pick-2.txt:7"
check "the chooser was asked for several text files" grep -qx "file-chooser multiple accept=text/plain" "$work/events"

xdotool key --window "$window" F8
# The print dialog is the system's own; the test build has chosen "Print to File" in it.
accept_print_dialog() { # then a check that the file is right
  local dialog=""
  find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -n 1); [ -n "$dialog" ]; }
  wait_for 10 find_dialog || return 1
  # Its Print button sits in the bottom-right corner. A dialog still being laid out may miss
  # the click: click again while it is there.
  local size w h attempt
  for attempt in 1 2 3 4 5; do
    sleep 1
    size=$(xdotool getwindowgeometry "$dialog" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ -n "$size" ] || break
    w=${size%x*}
    h=${size#*x}
    xdotool mousemove --window "$dialog" $((w - 45)) $((h - 28)) click 1
    wait_for 4 dialog_gone "$dialog" && break
  done
  wait_for 20 "${1:-printed}"
}
dialog_gone() { ! xdotool search --onlyvisible --name '^Print$' 2>/dev/null | grep -qx "$1"; }
printed() { head -c 5 "$work/printed.pdf" 2>/dev/null | grep -q '%PDF-'; }
check "printing writes a PDF" accept_print_dialog
rm -f "$work/printed.pdf"
xdotool key --window "$window" F2
printed_frame() { printed && grep -aq '/Title (framed)' "$work/printed.pdf"; }
check "a frame's print (the page export) writes the frame alone" accept_print_dialog printed_frame

xdotool key --window "$window" F9
check "the app's own page may notify" wait_for 5 opened https://permission.invalid/?granted
check "a notification reaches the desktop" wait_for 5 grep -qx "notify Kelpmill reminder | smoke reminder" "$work/events"
check "clicking it reaches the page" wait_for 5 opened https://notification-clicked.invalid/

"$binary" --data-dir "$work/data" >"$work/second.out" 2>&1
status=$?
check "a second start on the same data folder only brings the window forward" test "$status" -eq 0 -a \
  "$(cat "$work/second.out")" = "Kelpmill is already open with this data folder; its window was brought forward"
check "the running window was asked to come forward" wait_for 5 grep -qx present "$work/events"
windows() { [ "$(xdotool search --onlyvisible --name '^Kelpmill$' 2>/dev/null | wc -l)" -eq 1 ]; }
check "there is still one window" windows

# ---- Storage: typing at machine speed, then a hard kill ----
# A page types as fast as the window takes it and reports its length every
# 50 ms through the opener, which stamps each report with the time it arrived. After SIGKILL,
# everything shown longer than the write interval (250 ms at most) before the kill must be there.
# The window of the check above has done its work.
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
cat >"$work/crash-opener" <<SH
#!/bin/sh
echo "\$(date +%s%3N) \$1" >>"$work/crash-opened"
SH
chmod +x "$work/crash-opener"
touch "$work/crash-opened"
cat >"$work/crash.js" <<'JS'
(function () {
  var shell = window.__KELPMILL_SHELL__;
  var timer = setInterval(function () {
    var body = document.querySelector('.block-editor');
    if (!body || document.documentElement.dataset.ready !== 'true' || body.textContent.length === 0) return;
    clearInterval(timer);
    body.focus();
    var selection = document.getSelection();
    selection.selectAllChildren(body);
    selection.collapseToEnd();
    var start = body.textContent.length;
    shell.openUrl('https://start.invalid/?' + start);
    setInterval(function () { shell.openUrl('https://shown.invalid/?' + body.textContent.length); }, 50);
    var words = 'kelp tide frond holdfast current reef swell drift ';
    var i = 0;
    // Eight characters a task, each its own input event and change, about as fast as the
    // window takes them.
    (function next() {
      for (var n = 0; n < 8; n++) document.execCommand('insertText', false, words[i++ % words.length]);
      setTimeout(next, 0);
    })();
  }, 100);
})();
JS
cat >"$work/crash-check.js" <<'JS'
(function () {
  var timer = setInterval(function () {
    var body = document.querySelector('.block-editor');
    if (!body || document.documentElement.dataset.ready !== 'true' || body.textContent.length === 0) return;
    clearInterval(timer);
    setTimeout(function () { window.__KELPMILL_SHELL__.openUrl('https://survived.invalid/?' + body.textContent.length); }, 500);
  }, 100);
})();
JS
crash_report() { sed -n "s|^\([0-9]*\) https://$1.invalid/?\([0-9]*\)$|\1 \2|p" "$work/crash-opened"; }
crash_started() { [ -n "$(crash_report start)" ]; }
crash_survived() { [ -n "$(crash_report survived)" ]; }
crash_lost=0
crash_shown=0
crash_late=0
for round in 1 2 3; do
  GTK_A11Y=none KELPMILL_OPENER="$work/crash-opener" KELPMILL_TEST_SCRIPT="$work/crash.js" \
    "$binary" --data-dir "$work/crash-data" >>"$work/stdout" 2>&1 &
  pid=$!
  wait_for 40 crash_started
  start=$(crash_report start | tail -n 1 | cut -d' ' -f2)
  sleep 2
  killed_at=$(date +%s%3N)
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  shown=$(crash_report shown | awk -v t="$killed_at" '$1 <= t && $2 > m { m = $2 } END { print m + 0 }')
  due=$(crash_report shown | awk -v t="$((killed_at - 250))" '$1 <= t && $2 > m { m = $2 } END { print m + 0 }')
  : >"$work/crash-opened"
  GTK_A11Y=none KELPMILL_OPENER="$work/crash-opener" KELPMILL_TEST_SCRIPT="$work/crash-check.js" \
    "$binary" --data-dir "$work/crash-data" >>"$work/stdout" 2>&1 &
  pid=$!
  wait_for 40 crash_survived
  survived=$(crash_report survived | tail -n 1 | cut -d' ' -f2)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  : >"$work/crash-opened"
  survived=${survived:-0}
  crash_shown=$((crash_shown + shown - ${start:-0}))
  [ "$shown" -gt "$survived" ] && crash_lost=$((crash_lost + shown - survived))
  [ "$survived" -lt "$due" ] && crash_late=$((crash_late + due - survived))
done
check "machine-speed typing killed 3 times: $crash_lost of $crash_shown shown characters lost, $crash_late of them shown over 250 ms before the kill" \
  test "$crash_shown" -gt 0 -a "$crash_late" -eq 0
# ---- end of storage block ----

echo "smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
