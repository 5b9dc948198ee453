#!/usr/bin/env bash
# Runs every command README.md shows (its indented code lines), from the source folder, as a
# newcomer would, each with a time limit; ./test runs it after the native build's tests.
#   tests/readme_commands.sh
# A command that opens a window gets SDL's dummy drivers and a test input that closes the window
# at the name prompt. Two commands are ./test's own: `./test` is the run this script is part of,
# and ctest's command must stand in ./test as the README gives it. Installing the package runs
# tests/package/install_test.sh, which removes it again; without root or sudo it is left out.
# Ends with the line "N passed, N failed".
set -u
cd "$(dirname "$0")/.."
readonly CommandSeconds=900  # ./play's and ./package's first Release build included
readonly CloseAtPrompt=tests/scripts/close_at_name_prompt.txt
passed=0
failed=0
result() {  # result NAME CODE
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok      $1"
  else
    failed=$((failed + 1))
    echo "FAILED  $1 (exit code $2)"
  fi
}
run() {  # run COMMAND_LINE: the shell command as the README gives it, its output kept in a log
  timeout "$CommandSeconds" bash -c "$1" >"$log" 2>&1
  local code=$?
  [ "$code" -eq 0 ] || tail -n 20 "$log"
  return "$code"
}
serve_and_stop() {  # serve_and_stop COMMAND_LINE: runs a server until its page answers
  local port=8765 code=1
  PORT=$port setsid bash -c "$1" >"$log" 2>&1 &
  local server=$!
  for _ in $(seq "$CommandSeconds"); do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen('http://127.0.0.1:$port/index.html', timeout=2)" 2>/dev/null; then
      code=0
      break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 1
  done
  kill -- -"$server" 2>/dev/null
  wait "$server" 2>/dev/null
  [ "$code" -eq 0 ] || tail -n 20 "$log"
  return "$code"
}
can_install() { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The indented code lines, without a trailing comment.
mapfile -t commands < <(sed -n 's/^    \([^ ].*\)$/\1/p' README.md | sed 's/  *# .*$//')
[ ${#commands[@]} -gt 0 ] || { echo "README.md shows no commands" >&2; exit 1; }

for command in "${commands[@]}"; do
  case "$command" in
    ./test)
      grep -q '^tests/readme_commands.sh$' test
      result "$command (this run)" $?
      ;;
    ctest\ *)
      grep -qF -- "$command" test
      result "$command (in ./test)" $?
      ;;
    ./play)
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT=$CloseAtPrompt run "$command"
      result "$command" $?
      ;;
    ./play\ web | ./play\ online)
      # It serves until stopped: the page must be served, then the server is ended.
      serve_and_stop "$command"
      result "$command (served, stopped)" $?
      ;;
    sudo\ apt\ install\ *)
      if can_install; then
        deb=${command##* }
        run "tests/package/install_test.sh $deb"
        result "$command (installed, started, removed)" $?
      else
        echo "skipped $command (needs root or sudo)"
      fi
      ;;
    *)
      run "$command"
      result "$command" $?
      ;;
  esac
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
