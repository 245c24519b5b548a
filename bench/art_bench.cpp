// The art kit's painting cost: what the renderer pays on the first frame, before its cache holds
// everything. Typical boxes at the reference resolution: a 64×128 figure, a 300×80 button, a full
// panel, a floor wall and the whole catalogue.
#include <string>

#include <benchmark/benchmark.h>

#include "art/ArtKit.h"

namespace {

using art::ClipFamily;

void BM_Sprite(benchmark::State& state, const char* id, int w, int h) {
  for (auto _ : state) benchmark::DoNotOptimize(art::PaintSprite(id, w, h));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Sprite, button_green_300x80, "ui/button_green", 300, 80)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, button_orange_300x80, "ui/button_orange", 300, 80)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, icon_coin_96, "icon/coin", 96, 96)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, icon_gift_96, "icon/gift", 96, 96)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, panel_600x900, "ui/panel", 600, 900)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, roulette_wheel_480, "ui/roulette_wheel", 480, 480)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, floor_hot_tubs_bg_720x260, "floor/hot_tubs/bg", 720, 260)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, floor_hot_tubs_place_140x112, "floor/hot_tubs/place", 140, 112)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sprite, world_sky_720x1280, "world/sky", 720, 1280)
    ->Unit(benchmark::kMicrosecond);

void BM_Figure(benchmark::State& state, art::Figure::Kind kind, ClipFamily family, int w, int h) {
  float phase = 0;
  for (auto _ : state) {
    // A new phase each time, as a playing clip asks for (nothing can be cached between calls).
    benchmark::DoNotOptimize(art::PaintFigure({kind, 5, family, phase, 3}, w, h));
    phase = phase >= 1 ? 0 : phase + 0.05f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Figure, visitor_walk_64x128, art::Figure::Kind::Visitor, ClipFamily::Walk, 64,
                  128)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Figure, visitor_idle_64x128, art::Figure::Kind::Visitor, ClipFamily::Idle, 64,
                  128)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Figure, star_swim_64x128, art::Figure::Kind::Star, ClipFamily::Swim, 64, 128)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Figure, employee_greet_64x128, art::Figure::Kind::Employee, ClipFamily::Greet,
                  64, 128)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Figure, visitor_sleep_128x64, art::Figure::Kind::Visitor, ClipFamily::Sleep,
                  128, 64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Figure, visitor_walk_128x256, art::Figure::Kind::Visitor, ClipFamily::Walk,
                  128, 256)
    ->Unit(benchmark::kMicrosecond);

// Every catalogue sprite once at 128×128: the cost of a cold cache.
void BM_WholeCatalogue128(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& id : art::SpriteIds())
      benchmark::DoNotOptimize(art::PaintSprite(id, 128, 128));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(art::SpriteIds().size()));
}
BENCHMARK(BM_WholeCatalogue128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
