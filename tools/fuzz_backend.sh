#!/usr/bin/env bash
# Builds the backend's fuzz target with clang (libFuzzer + ASan + UBSan) straight from the
# sources and runs it for a bounded time. Usage: tools/fuzz_backend.sh [seconds]  (default 60)
# BUILD_DIR chooses where the binary and corpus go (default build/fuzz-backend).
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/fuzz-backend}"
mkdir -p "$build/corpus"

sources=()
for source in "$root"/server/*.cpp; do
  case "$(basename "$source")" in
    main.cpp | http_frontend.cpp) ;;  # the fuzzer needs no sockets
    *) sources+=("$source") ;;
  esac
done

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/server" $(pkg-config --cflags spdlog) \
  "${sources[@]}" "$root/server/fuzz/backend_fuzz.cpp" \
  $(pkg-config --libs spdlog fmt sqlite3) -lpthread \
  -o "$build/backend_fuzz"

# A few well-formed calls to start from.
seed() { printf '%s' "$2" > "$build/corpus/seed-$1"; }
seed login $'LoginWithCustomID\n\n{"CustomId":"a","CreateAccount":true,"InfoRequestParameters":{"GetUserAccountInfo":true,"GetUserData":true}}'
seed device $'LoginWithAndroidDeviceID\n\n{"AndroidDeviceId":"d","AndroidDevice":"Pixel","OS":"Android","CreateAccount":false}'
seed facebook $'LoginWithFacebook\n\n{"AccessToken":"dev-fb:1","CreateAccount":true}'
seed google $'LinkGoogleAccount\n@\n{"ServerAuthCode":"dev-google:1","ForceLink":true}'
seed link $'LinkCustomID\n@\n{"CustomId":"b","ForceLink":false}'
seed update $'UpdateUserData\n@\n{"Data":{"a":"1","b":null},"KeysToRemove":["c"],"Permission":"Public"}'
seed get $'GetUserData\n@\n{"Keys":["a"],"IfChangedFromDataVersion":0}'
seed info $'GetPlayerCombinedInfo\n@\n{"InfoRequestParameters":{"GetUserAccountInfo":true,"GetUserData":true,"UserDataKeys":["a"]}}'

cat > "$build/backend.dict" <<'DICT'
"LoginWithAndroidDeviceID"
"LinkAndroidDeviceID"
"LoginWithCustomID"
"LinkCustomID"
"LoginWithFacebook"
"LinkFacebookAccount"
"LoginWithGoogleAccount"
"LinkGoogleAccount"
"GetPlayerCombinedInfo"
"GetUserData"
"UpdateUserData"
"\"CreateAccount\""
"\"ForceLink\""
"\"InfoRequestParameters\""
"\"GetUserAccountInfo\""
"\"UserDataKeys\""
"\"KeysToRemove\""
"\"Permission\""
"\"PlayFabId\""
"\"IfChangedFromDataVersion\""
"dev-fb:"
"dev-google:"
"null"
"true"
DICT

cd "$build"
./backend_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -dict=backend.dict corpus
