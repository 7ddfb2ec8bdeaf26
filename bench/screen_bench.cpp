// Area operations of the screen layer beside a memset of the same bytes,
// and a screenful of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "common/frame/frame.h"
#include "common/screen/screen.h"

namespace {

using vlab::Screen;

// The bytes of the work area (6,6)-(633,343), row by row, as memset writes them.
void BM_MemsetWorkArea(benchmark::State& state) {
    auto s = std::make_unique<Screen>();
    for (auto _ : state) {
        for (int y = 6; y <= 343; ++y) std::memset(s->pixels.data() + y * vlab::ScreenWidth + 6, 0, 628);
        benchmark::DoNotOptimize(s->pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 628 * 338);
}
BENCHMARK(BM_MemsetWorkArea);

void BM_ClearWorkArea(benchmark::State& state) {
    auto s = std::make_unique<Screen>();
    for (auto _ : state) {
        vlab::clear_work_area(*s);
        benchmark::DoNotOptimize(s->pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 628 * 338);
}
BENCHMARK(BM_ClearWorkArea);

// A flood fill of the whole work area inside the lesson frame, alternating
// two colours so every pass repaints every pixel.
void BM_FloodFillWorkArea(benchmark::State& state) {
    auto s = std::make_unique<Screen>();
    vlab::draw_lesson_frame(*s);
    vlab::Colour colour = vlab::Blue;
    for (auto _ : state) {
        vlab::flood_fill(*s, 320, 175, colour, vlab::White);
        colour = colour == vlab::Blue ? vlab::Green : vlab::Blue;
        benchmark::DoNotOptimize(s->pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 628 * 338);
}
BENCHMARK(BM_FloodFillWorkArea);

void BM_PrintScreenOfText(benchmark::State& state) {
    auto s = std::make_unique<Screen>();
    const std::string row(80, 'W');
    for (auto _ : state) {
        for (int r = 1; r <= 24; ++r) vlab::print_at(*s, r, 1, row, vlab::White);
        benchmark::DoNotOptimize(s->pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 24 * 80);
}
BENCHMARK(BM_PrintScreenOfText);

}  // namespace
