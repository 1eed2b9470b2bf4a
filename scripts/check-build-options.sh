#!/usr/bin/env bash
# Configures the tree once with each build option that README.md and
# docs/build-notes.md document, in throw-away folders, side by side, and
# fails when one of them does not configure. Nothing is built. CI runs it
# after the tests (.ci/run); it takes well under a minute.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A sign-in configuration of its own, to check that the option takes one.
cat > "$work/signin.json" <<'EOF'
{"key": "0x0123456789abcdef",
 "entries": [{"application_id": "TROVAPRO2", "application_brand": "KVL",
              "authorization_endpoint": "/authorize", "token_raw_endpoint": "/token",
              "client_id": "check", "client_secret": "check", "scopes": ["profile"],
              "logo_uri": "", "redirect_uris": ["http://127.0.0.1/callback"]}]}
EOF

# name|options (one configuration may check several options at once)
checks=(
  "plain-release|-DCMAKE_BUILD_TYPE=Release"
  "former-layout|-DTROVA_TEST_PROGRAMS=file -DTROVA_UNITY_BUILD=OFF -DTROVA_USE_PCH=OFF -DTROVA_USE_LLD=OFF -DTROVA_DEBUG_INFO=full"
  "bench-release|-DCMAKE_BUILD_TYPE=Release -DTROVA_BUILD_TESTS=OFF -DTROVA_USE_PCH=OFF"
  "test-command|-DTROVA_DEBUG_INFO=lines -DTROVA_BUILD_BENCH=OFF -DTROVA_UNITY_BATCH_SIZE=4 -DTROVA_TEST_UNITY_BATCH_SIZE=4 -DTROVA_SIGNIN_CONFIG=$work/signin.json -DGEARWICK_CRASH_REPORT_URL=https://127.0.0.1/report -DGEARWICK_BUILD_TAG=check -DGEARWICK_FONT_PACKAGES_DIR=$root/.deps/fonts"
)
if command -v clang++ > /dev/null; then
  checks+=("fuzzers|-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTROVA_BUILD_FUZZERS=ON -DTROVA_FUZZ_SANITIZERS=address -DTROVA_BUILD_TESTS=OFF -DTROVA_BUILD_BENCH=OFF")
else
  echo "check-build-options: no clang++, the fuzzer configuration is not checked"
fi

start=$(date +%s)
pids=()
for check in "${checks[@]}"; do
  name="${check%%|*}"
  read -r -a options <<< "${check#*|}"
  ( cmake -S "$root" -B "$work/$name" -G Ninja "${options[@]}" > "$work/$name.log" 2>&1 ) &
  pids+=($!)
done
status=0
for i in "${!checks[@]}"; do
  name="${checks[$i]%%|*}"
  if wait "${pids[$i]}"; then
    echo "check-build-options: $name configures (${checks[$i]#*|})"
  else
    echo "check-build-options: FAIL: $name does not configure (${checks[$i]#*|}):"
    tail -n 40 "$work/$name.log"
    status=1
  fi
done
echo "check-build-options: $(( $(date +%s) - start )) s"
exit $status
