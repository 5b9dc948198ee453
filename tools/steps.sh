# Sourced by ./play, ./package and ./test: how many jobs a build runs, and steps that say what
# they do in one short line and keep their tools' output to themselves unless they fail.
#
# GRUNZEL_JOBS: the jobs of every build and test run (default: one for each core).
grunzel_jobs=${GRUNZEL_JOBS:-$(nproc)}
if ! [[ "$grunzel_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "GRUNZEL_JOBS must be a whole number from 1, not '$grunzel_jobs'" >&2
  exit 2
fi
export GRUNZEL_JOBS=$grunzel_jobs
# The sanitizer builds take theirs from JOBS.
export JOBS=${JOBS:-$grunzel_jobs}

# step WHAT COMMAND...: prints WHAT, runs COMMAND with its output kept aside; when it fails,
# prints that output and stops with its exit code.
step() {
  local what=$1 log code
  shift
  echo "$what"
  log=$(mktemp)
  if "$@" >"$log" 2>&1; then
    rm -f "$log"
    return 0
  else
    code=$?
  fi
  cat "$log" >&2
  rm -f "$log"
  echo "failed: $what" >&2
  exit "$code"
}

# configure_release: the Release build in build-release that ./play and ./package share, with
# Debian's hardening flags where dpkg-buildflags is there (./package installs it).
configure_release() {
  local cflags=()
  if command -v dpkg-buildflags >/dev/null; then
    local get="env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get"
    local cpp
    cpp=$($get CPPFLAGS)
    cflags=(-DCMAKE_C_FLAGS="$($get CFLAGS) $cpp" -DCMAKE_CXX_FLAGS="$($get CXXFLAGS) $cpp"
            -DCMAKE_EXE_LINKER_FLAGS="$($get LDFLAGS)"
            -DCMAKE_SHARED_LINKER_FLAGS="$($get LDFLAGS)")
  fi
  step "configure: build-release (Release)" \
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUNZEL_TESTS=OFF \
    -DGRUNZEL_WERROR=OFF "${cflags[@]}"
}
