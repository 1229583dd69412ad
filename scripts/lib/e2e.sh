# Shared by the end-to-end scripts (sourced): waiting and a display of their own.

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) when there is no display, writing its number
# under $2 and its process id to xvfb_pid (the caller's clean-up kills it); fails when Xvfb
# gives no display within ten seconds.
ensure_display() {
  local size=$1 dir=$2
  [[ -n ${DISPLAY:-} ]] && return 0
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$dir/display" 2>/dev/null &
  xvfb_pid=$!
  wait_for 100 test -s "$dir/display" || return 1
  export DISPLAY=":$(cat "$dir/display")"
}
