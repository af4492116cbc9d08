# Sourced by the build scripts: the compiler cache, shared by every clone and worktree of the
# project (paths are hashed relative to the clone, the working folder not at all), so that a
# clean clone builds from the cache of earlier builds.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  CCACHE_BASEDIR="$(pwd)"
  export CCACHE_BASEDIR
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
fi
