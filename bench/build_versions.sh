# Sourced by the scripts that compare two versions of the code (bench/same_output.sh,
# bench/compare_speed.sh): building a source tree quietly, and an old commit's tree in a git
# worktree of its own that is removed afterwards. The caller sets logs, a folder for the logs.

# Runs a command with its output in $logs/NAME.log, which is shown when it fails.
quietly() {
    local log="$logs/$1.log"
    shift
    "$@" >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "failed: $*, see $log" >&2
        exit 2
    }
}

# build_tree SOURCE BUILD TARGET CMAKE_OPTION...: configures SOURCE (absolute) in BUILD and builds
# TARGET. A build folder made from another source folder is made anew.
build_tree() {
    local source="$1" build="$2" target="$3"
    shift 3
    if [[ -f "$build/CMakeCache.txt" ]] &&
        ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source" "$build/CMakeCache.txt"; then
        rm -rf "$build"
    fi
    local name
    name="$(basename "$build")"
    quietly "configure-$name" cmake -S "$source" -B "$build" "$@"
    quietly "build-$name" cmake --build "$build" --target "$target" -j2
}

# with_commit_tree COMMIT COMMAND ARG...: runs COMMAND ARG... TREE, TREE being COMMIT checked out
# in a temporary detached worktree, which is removed again, also when the script stops.
with_commit_tree() {
    local commit="$1"
    shift
    commit_tmp="$(mktemp -d)"
    trap remove_commit_tree EXIT
    quietly worktree git worktree add --detach "$commit_tmp/tree" "$commit"
    "$@" "$commit_tmp/tree"
    remove_commit_tree
    trap - EXIT
}

remove_commit_tree() {
    git worktree remove --force "$commit_tmp/tree" >/dev/null 2>&1 || true
    rm -rf "$commit_tmp"
}
