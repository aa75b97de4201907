# Sourced after common.sh by the scripts that run programs against the stand-in service.

limit_seconds=120
service=build/standins/ZkPfw.exe
service_log=build/service.log

fail() {
    echo "$(basename "$0") failed: $1" >&2
    [[ -z ${service_process:-} ]] || sed 's/^/    /' "$service_log" >&2
    exit 1
}

# Every program ends within the limit, and so does every wait for one.
run() {
    timeout --foreground --kill-after=5 "$limit_seconds" wine "$@" </dev/null
}

# await <text> <log> <process>...: until the log has the text. False when a process ends first.
await() {
    local process
    until grep -q "$1" "$2"; do
        for process in "${@:3}"; do
            kill -0 "$process" 2>/dev/null || { grep -q "$1" "$2" && return || return 1; }
        done
        sleep 0.1
    done
}

start_service() {
    : >"$service_log"
    run "$service" --push-events >>"$service_log" 2>&1 &
    service_process=$!
    await "ZkPfw: running" "$service_log" "$service_process" || fail "the service did not start"
}

stop_service() {
    run "$service" --stop && wait "$service_process" || fail "the service did not stop cleanly"
}
