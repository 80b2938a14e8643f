# Sourced by the scripts that keep things in the cache outside the tree, which all clones on a machine share.

cache=${XDG_CACHE_HOME:-$HOME/.cache}/kyr_zav_to_gme
mkdir -p "$cache"

# once FOLDER COMMAND...: runs the command to fill the folder, unless an earlier run has. Callers that come meanwhile
# wait, and a folder counts only when its command has succeeded. The output is shown on failure alone.
once() {
  local folder=$1
  shift
  [[ -e $folder/.complete ]] && return
  mkdir -p "$(dirname "$folder")"
  (
    flock 9
    [[ -e $folder/.complete ]] && exit
    echo "Preparing $folder" >&2
    rm -rf "$folder"
    mkdir "$folder"
    trap '[[ -e $folder/.complete ]] || tail -n 40 "$folder.log" >&2' EXIT
    ("$@") </dev/null >"$folder.log" 2>&1 9>&-
    touch "$folder/.complete"
  ) 9>"$folder.lock"
}

# private_apt ARGUMENTS...: apt-get over Debian's source and backports lists, leaving the machine's own lists alone.
private_apt() (
  local state=$cache/apt
  local apt=(apt-get -q -o Dir::Etc::sourcelist="$state/sources.list" -o Dir::Etc::sourceparts=-
    -o Dir::State::lists="$state/lists" -o Dir::Cache="$state" -o APT::Sandbox::User="$(id -un)"
    -o Acquire::Retries=3 -o Acquire::Languages=none)
  mkdir -p "$state/lists/partial"
  {
    flock 8
    if [[ -z $(find "$state" -maxdepth 1 -name updated -mtime -1) ]]; then
      debian_sources >"$state/sources.list"
      "${apt[@]}" update --error-on=any
      touch "$state/updated"
    fi
  } 8>"$state/lock"
  exec 8>&-
  "${apt[@]}" "$@"
)

# Prints the lists for private_apt, taken from the mirrors that the machine is set up with.
debian_sources() {
  apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' 'Component: main' |
    sort -u | while read -r suite uri; do
    case $suite in
      bookworm)
        echo "deb-src $uri $suite main"
        echo "deb [arch=amd64] $uri $suite-backports main"
        ;;
      bookworm-security) echo "deb-src $uri $suite main" ;;
    esac
  done
}
