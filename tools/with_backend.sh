#!/usr/bin/env bash
# tools/with_backend.sh BUILD [ARG...]: runs the game of the build folder BUILD with the ARGs,
# synced with the local backend. The backend's state folder is $ST_BACKEND_DIR, by default
# $XDG_STATE_HOME/SpaceTowers/backend (~/.local/state/SpaceTowers/backend). A backend already
# serving that folder (its address is in the folder's file "address") is used; otherwise one is
# started on a free loopback port, with the fault rules of $ST_BACKEND_FAULTS (a file, or the JSON
# text itself), and stopped once the game has ended. With --backend among the ARGs (or --help)
# none is started. The backend checks the game's store purchases against the store folder the
# game uses (its --store-dir, by default $XDG_STATE_HOME/SpaceTowers/store). Exits with the
# game's status.
set -uo pipefail

build=$1
shift
game="$build/app/spacetowers"
backend="$build/tools/backend/spacetowers-backend"

store=${XDG_STATE_HOME:-$HOME/.local/state}/SpaceTowers/store
previous=""
for arg in "$@"; do
  case $arg in
    --backend | --help) exec "$game" "$@" ;;
  esac
  [[ $previous == --store-dir ]] && store=$arg
  previous=$arg
done

state=${ST_BACKEND_DIR:-${XDG_STATE_HOME:-$HOME/.local/state}/SpaceTowers/backend}
mkdir -p "$state" || exit 1
address_file="$state/address"

answers() { "$backend" control "$1" '{"rules": []}' >/dev/null 2>&1; }

url=""
previous_url=""
server=""
faults_file=""
if [[ -s $address_file ]] && { read -r known && { read -r known_previous || true; }; } <"$address_file" && answers "$known"; then
  url=$known
  previous_url=$known_previous
  if [[ -n ${ST_BACKEND_FAULTS:-} ]]; then
    echo "run: ST_BACKEND_FAULTS not applied: using the backend already running at $url" >&2
  fi
fi

stop_backend() {
  [[ -n $faults_file ]] && rm -f "$faults_file"
  [[ -n $server ]] || return 0
  kill -TERM "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  if [[ -f $address_file ]] && read -r named <"$address_file" && [[ $named == "$url" ]]; then
    rm -f "$address_file"
  fi
}
trap stop_backend EXIT

if [[ -z $url ]]; then
  serve=("$backend" serve --state-dir "$state" --store-dir "$store")
  if [[ -n ${ST_BACKEND_FAULTS:-} ]]; then
    if [[ -f $ST_BACKEND_FAULTS ]]; then
      serve+=(--faults "$ST_BACKEND_FAULTS")
    else
      faults_file=$(mktemp) || exit 1
      printf '%s\n' "$ST_BACKEND_FAULTS" >"$faults_file"
      serve+=(--faults "$faults_file")
    fi
  fi
  # The backend prints its address and the previous backend's as its first two lines, then only
  # logs to its error output.
  exec {printed}< <(exec "${serve[@]}" 2>>"$state/serve.log")
  server=$!
  if ! read -r -t 30 url <&"$printed" || [[ -z $url ]] || ! read -r -t 30 previous_url <&"$printed"; then
    echo "run: the local backend did not start; see $state/serve.log" >&2
    exit 1
  fi
  printf '%s\n%s\n' "$url" "$previous_url" >"$address_file.tmp" && mv "$address_file.tmp" "$address_file"
fi

"$game" --backend "$url" ${previous_url:+--previous-backend "$previous_url"} "$@"
exit $?
