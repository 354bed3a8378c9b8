# Shared by ./run, ./test and ./bench, which source it from the project's root.

# install_packages [PACKAGE...]: installs what this machine lacks of these and of scripts/packages.txt.
install_packages() {
    local wanted missing sudo=()
    wanted=$(printf '%s\n' "$@" | cat - scripts/packages.txt | grep -vE '^(#|$)' | sort)
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing:" $missing
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends $missing
}

# build PRESET [TARGET...]: builds the targets, or everything, into build/PRESET.
build() {
    local preset=$1
    shift
    install_packages
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"} -- -k 0
}

# For the sanitizer presets. The browser engine frees some of its own blocks under another size.
export ASAN_OPTIONS=new_delete_type_mismatch=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/leaks.supp:print_suppressions=0
export TSAN_OPTIONS=suppressions=$PWD/tests/support/threads.supp:print_suppressions=0:second_deadlock_stack=1
