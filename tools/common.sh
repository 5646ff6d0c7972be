# Sourced by tools/run and tools/test, from the root of the source tree, with
# $tool set to the script's name for its messages.
: "${tool:?set tool before sourcing tools/common.sh}"

# require_packages PACKAGE...: installs the Debian packages that are missing,
# quietly, when run as root (one line says what); otherwise prints the one
# command that installs them and exits 1. Off Debian (no dpkg) it checks
# nothing, and the build says what it lacks.
require_packages() {
  command -v dpkg-query >/dev/null || return 0
  missing=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $package"
  done
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$tool: missing Debian packages; install them with: sudo apt-get install$missing" >&2
    exit 1
  fi
  echo "$tool: installing$missing" >&2
  apt_log=$(mktemp)
  # apt and dpkg report every step even with -qq; their log is shown only if
  # the installation fails.
  # shellcheck disable=SC2086 # one word per package
  if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends $missing; } >"$apt_log" 2>&1; then
    cat "$apt_log" >&2
    rm -f "$apt_log"
    echo "$tool: the installation failed" >&2
    exit 1
  fi
  rm -f "$apt_log"
}

# check_build_tree: a build tree that another user made (root, most often,
# through an earlier run with sudo) cannot be rebuilt by this one; say what to
# do instead of failing in the middle of the build.
check_build_tree() {
  [ -d build ] && [ "$(id -u)" -ne 0 ] || return 0
  foreign=$(find build ! -user "$(id -u)" -print -quit)
  if [ -n "$foreign" ]; then
    echo "$tool: $foreign belongs to another user (an earlier run as root?);" \
      "remove the build tree with: sudo rm -rf $PWD/build" >&2
    exit 1
  fi
}

# give_build_tree_back: run as root in a checkout that belongs to a user,
# hands the build tree to that user, so that their next run can rebuild it.
give_build_tree_back() {
  [ "$(id -u)" -eq 0 ] && [ -d build ] || return 0
  owner=$(stat -c %u:%g .)
  [ "$owner" = "0:0" ] || chown -R "$owner" build
}
