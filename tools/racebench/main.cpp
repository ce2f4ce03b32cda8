// Runs a 20-runner race of the shipped world on a shipped course through the race's 3D scene
// in a 1280 x 720 game window and prints, per device and option set, the frames per second, the
// spread of the frame times, the share of a frame each step takes (the runners' cues and
// placement with the engine tick, camera, draw, flip) and the processor time a frame takes over
// all threads beside the machine's load average (on a busy machine compare that, not the fps).
// Each case runs in a process of its own: the race set-up is once a run.
//   racebench                       every case
//   racebench dx9|dx11 on|default|off[+name|-name...] [frames] [course] [layout] [runners]
// "default" is a fresh game's settings: shadows at quality 2, the normal crowd, full draw distance
// and two samples of anti-aliasing. Each "+name" after the set takes that option as "on" has it,
// each "-name" as "off" has it, to see what one option costs ("default+dof", "on-normalmaps"):
// shadows, normalmaps, dof, weather, crowd, distance, shadowdetail, samples.
// The race is run on a layout the course has: the layout given (its shortest route), else its first
// flat layout with a mile's route, else its first flat route, else its first route over fences.
// The field is of 20 runners unless another size (up to 40) is given. The runners wear their
// horses' coats and their trainers' silks as in the game. The scene is set up and each frame
// stepped through the race view's own steps, in its order: the race's weather and sky before the
// course load (a dry day, the first race of the day's first meeting), the runners' cues after it,
// the off, then each frame the draw, the runners with the engine's tick, the weather's effects and
// the camera. The HUD is not drawn (it needs the game's interface).
// With RACEBENCH_SHOTS set to a folder, frames 60, 240 and 480 (or those RACEBENCH_SHOT_FRAMES lists,
// "900,1500") are also saved there as PNG pictures (read back, so those frames are slower), to see
// what a case draws: a runner at a fence or the finish. With RACEBENCH_RAIN set the race is run
// in heavy rain under a grey sky. The engine's animation clock follows the wall clock, so two
// runs differ in their details.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/app_settings.h"
#include "engine3d/core/engine_commands.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "engine3d/services/file_pack.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "tools/common/bench_window.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_field.h"
#include "model/engine/race_state.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/actors/runner_dress.h"
#include "race3d/camera/race_camera.h"
#include "race3d/race/runner_placement.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace {

namespace fs = std::filesystem;
using clockType = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kRunners = 20, kMostRunners = 40;
constexpr float kMile = 8.0f;
constexpr int kSilksDesigns = 82;   // the silks designs of the runners' textures
constexpr std::uint32_t kFrameMs = 16;

double msSince(clockType::time_point t) { return std::chrono::duration<double, std::milli>(clockType::now() - t).count(); }

// The processor time of every thread of the process so far (the software renderer's threads
// included), in milliseconds: on a shared machine it tells the work a frame takes, which the
// wall clock hides behind the other programs' load.
double processCpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// The shipped world in the management mode with home region 1, its user folder a fresh one.
bool loadWorld() {
    const fs::path user = fs::temp_directory_path() / ("racebench_" + std::to_string(::getpid()));
    fs::create_directories(user / "saves");
    LIB::setUserFolder(user.string() + "/");
    gProgramFolder = KMiscTools::getExecutableFolder();
    gSiteSettings = gc::siteSettings{};
    gGame.gameMode = 1;
    gGame.homeRegion = 1;
    gGame.racingCode = gc::kFlatAndJumps;
    initWorld(0, nullptr, 0);
    return gWorld.regionTables(1) != nullptr;
}

// A layout of the course and a race distance that it has a route for.
struct CourseLayout {
    int layout = 0;
    int miles = 0, furlongs = 0, yards = 0;
    bool fences = false;
    float distance() const { return static_cast<float>(miles * 8 + furlongs) + static_cast<float>(yards) / 220.0f; }
};

// The routes of the course folder's route pack, each "<layout>_<miles>_<furlongs>_<yards>.dat".
std::vector<CourseLayout> courseRoutes(const std::string& folder) {
    std::vector<CourseLayout> out;
    K3D::cFilePack pack;
    if (!pack.open((folder + "db/_data.dat").c_str())) return out;
    for (const auto& e : pack.entries()) {
        CourseLayout l;
        char tail = 0;
        if (std::sscanf(e.name, "%d_%d_%d_%d.da%c", &l.layout, &l.miles, &l.furlongs, &l.yards, &tail) == 5 && l.layout > 0)
            out.push_back(l);
    }
    pack.close();
    for (CourseLayout& l : out) {
        course::cCourseRoute route;
        l.fences = course::loadRouteData(folder, l.layout, l.miles, l.furlongs, l.yards, route, nullptr, true) &&
                   !route.obstacleMarks().empty();
    }
    std::sort(out.begin(), out.end(), [](const CourseLayout& a, const CourseLayout& b) {
        return a.layout != b.layout ? a.layout < b.layout : a.distance() < b.distance();
    });
    return out;
}

// The wanted layout's shortest route, else the first flat layout with a mile's route, else the
// first flat route, else the first route.
CourseLayout chooseLayout(const std::vector<CourseLayout>& routes, int wanted) {
    if (wanted > 0) {
        for (const CourseLayout& l : routes)
            if (l.layout == wanted) return l;
        return CourseLayout{};
    }
    for (const CourseLayout& l : routes)
        if (!l.fences && l.distance() == kMile) return l;
    for (const CourseLayout& l : routes)
        if (!l.fences) return l;
    return routes.empty() ? CourseLayout{} : routes.front();
}

// The first trained horses of the home region, as a conditions race of the runners over the
// layout's distance (over fences on a layout that has them).
gc::raceField raceFieldFor(const CourseLayout& layout, int runners) {
    const gc::regionRecord& home = *gWorld.regionTables(1);
    gc::raceField f;
    f.distance = layout.distance();
    f.raceType = 10;
    f.prize = 10000;
    f.layoutType = layout.layout;
    f.obstacleKind = layout.fences ? 1 : 0;
    for (int id : home.horseLists[gc::kRacingHorseList]) {
        gc::horse* h = gWorld.horse(id);
        if (h == nullptr || h->trainer() == nullptr || f.runnerCount() == runners) continue;
        gc::raceRunner r;
        r.slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
        r.horse = h;
        r.trainer = h->trainer();
        r.jockey = home.jockeys[f.runners.size() % home.jockeys.size()];
        r.draw = f.runnerCount() + 1;
        r.weight = 126;
        f.runners.push_back(r);
    }
    return f;
}

int regionWith(const char* tag) {
    for (int r = 1; r <= 20; ++r)
        if (const char* s = GameFacade::regionShortName(r); s && std::strstr(s, tag)) return r;
    return 1;
}

// The Direct3D 9 picture before the flip, rows from the top: the back buffer, through a copy in
// the processor's memory.
std::vector<unsigned char> direct3D9Picture() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    IDirect3DSurface9* back = nullptr;
    if (!g_d3d9Device || FAILED(g_d3d9Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return rgb;
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    IDirect3DTexture9* copy = nullptr;
    if (SUCCEEDED(g_d3d9Device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        copy) {
        IDirect3DSurface9* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        D3DLOCKED_RECT locked{};
        if (level && SUCCEEDED(g_d3d9Device->GetRenderTargetData(back, level)) &&
            SUCCEEDED(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
            for (int y = 0; y < kHeight && static_cast<UINT>(y) < desc.Height; ++y)
                for (int x = 0; x < kWidth && static_cast<UINT>(x) < desc.Width; ++x) {
                    const unsigned char* bgra = static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch + x * 4;
                    unsigned char* out = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                    out[0] = bgra[2], out[1] = bgra[1], out[2] = bgra[0];
                }
            copy->UnlockRect(0);
        }
        if (level) level->Release();
        copy->Release();
    }
    back->Release();
    return rgb;
}

// The Direct3D 11 picture before the flip, rows from the top: the swap chain's buffer, through a
// copy the processor can read.
std::vector<unsigned char> direct3D11Picture() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    ID3D11Texture2D* back = nullptr;
    if (!g_d3d11SwapChain || g_d3d11SwapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)) != S_OK)
        return rgb;
    D3D11_TEXTURE2D_DESC desc{};
    back->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    ID3D11Texture2D* copy = nullptr;
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (g_d3d11Device->CreateTexture2D(&desc, nullptr, &copy) == S_OK && copy) {
        g_d3d11Context->CopyResource(copy, back);
        if (g_d3d11Context->Map(copy, 0, D3D11_MAP_READ, 0, &mapped) == S_OK) {
            for (int y = 0; y < kHeight && static_cast<UINT>(y) < desc.Height; ++y)
                for (int x = 0; x < kWidth && static_cast<UINT>(x) < desc.Width; ++x)
                    std::memcpy(&rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3],
                                static_cast<const unsigned char*>(mapped.pData) + y * mapped.RowPitch + x * 4, 3);
            g_d3d11Context->Unmap(copy, 0);
        }
        copy->Release();
    }
    back->Release();
    return rgb;
}

// A picture, rows from the top, as a PNG.
void saveShot(const std::vector<unsigned char>& rgb, const std::string& path) {
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(kWidth) * kHeight];
    for (std::size_t i = 0; i < static_cast<std::size_t>(kWidth) * kHeight; ++i)
        pixels[i] = kImagePixel(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255);
    KImage image;
    image.setImage(kWidth, kHeight, false, pixels);
    unsigned char* png = nullptr;
    std::size_t size = 0;
    if (image.encodeImage(kImageFormatPng, png, size))
        if (FILE* f = std::fopen((path + ".png").c_str(), "wb")) {
            std::fwrite(png, 1, size, f);
            std::fclose(f);
        }
    delete[] png;
}

struct steps {
    double placement = 0, camera = 0, draw = 0, flip = 0;
};

enum class optionSet { off, defaults, on };

// The options screen's settings a case sets, in the order of caseOptions' bytes.
constexpr std::array<const char*, 8> kOptionNames = {"shadows", "normalmaps", "dof",          "weather",
                                                     "crowd",   "distance",   "shadowdetail", "samples"};
using optionBytes = std::array<std::uint8_t, 8>;

optionBytes setBytes(optionSet options) {
    return options == optionSet::on         ? optionBytes{1, 1, 1, 1, 2, 3, 3, 1}
           : options == optionSet::defaults ? optionBytes{1, 0, 0, 0, 1, 3, 2, 2}
                                            : optionBytes{0, 0, 0, 0, 0, 1, 1, 1};
}

// A case's options: a set, then "+name" or "-name" changes, kept as written for the report.
struct caseOptions {
    std::string name;
    optionBytes bytes{};
};

// "default+dof-shadows": false when the set or a name is unknown.
bool parseCaseOptions(const std::string& text, caseOptions& out) {
    const std::size_t cut = text.find_first_of("+-");
    const std::string set = text.substr(0, cut);
    if (set == "on") out.bytes = setBytes(optionSet::on);
    else if (set == "default") out.bytes = setBytes(optionSet::defaults);
    else if (set == "off") out.bytes = setBytes(optionSet::off);
    else return false;
    for (std::size_t at = cut; at != std::string::npos;) {
        const std::size_t next = text.find_first_of("+-", at + 1);
        const std::string name = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const auto found = std::find_if(kOptionNames.begin(), kOptionNames.end(), [&](const char* n) { return name == n; });
        if (found == kOptionNames.end()) return false;
        const auto k = static_cast<std::size_t>(found - kOptionNames.begin());
        out.bytes[k] = setBytes(text[at] == '+' ? optionSet::on : optionSet::off)[k];
        at = next;
    }
    out.name = text;
    return true;
}

// The machine's load over the last minute, beside the figures: fps on a busy machine are low.
double loadAverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

// The display settings of a case: a fresh game's, every option on, or every option off (the
// trees and the terrain's detail stay on, as a fresh game has them).
AppSettings caseSettings(const optionBytes& v) {
    AppSettings a;
    a.raceGraphicsSwitch = a.allTrees3d = a.highTextureDetail = 1;
    a.realisticShadows = v[0], a.raceViewGraphicsOption = v[1], a.depthOfField = v[2], a.realisticWeather = v[3];
    a.crowds = v[4], a.drawDistance = v[5], a.shadowDetail = v[6], a.antiAliasing = v[7];
    return a;
}

// The frames to save: RACEBENCH_SHOT_FRAMES's list of numbers, else 60, 240 and 480.
std::vector<int> shotFrames() {
    std::vector<int> out;
    if (const char* list = std::getenv("RACEBENCH_SHOT_FRAMES"))
        for (const char* at = list; *at;) {
            char* end = nullptr;
            const long f = std::strtol(at, &end, 10);
            if (end == at) break;
            if (f >= 0) out.push_back(static_cast<int>(f));
            at = *end == ',' ? end + 1 : end;
        }
    if (out.empty()) out = {60, 240, 480};
    return out;
}

int runCase(bool directX11, const caseOptions& options, int frames, const char* course, int wantedLayout, int runners) {
    KMiscTools::initialize();
    // The Direct3D 11 object manager reads its shaders from the current folder.
    fs::current_path(KMiscTools::getExecutableFolder());
    seedRandom(20261228u);
    if (!loadWorld()) {
        std::fprintf(stderr, "racebench: the shipped world does not load (build the data folder)\n");
        return 1;
    }
    const int mode = directX11 ? kRendererDirect3D11 : kRendererDirect3D9;
    std::unique_ptr<KWindow> window =
        openBenchGameWindow("racebench", directX11 ? "Direct3D 11" : "Direct3D 9", mode, true, kWidth, kHeight,
                            "Corvanel race benchmark", options.bytes[7] > 1 ? options.bytes[7] : 0);
    if (!window) return 1;
    renderMode = mode;
    KD3D9EngineHooks hooks;
    hooks.onDeviceLost = race3dOnDeviceLost;
    hooks.onDeviceReset = race3dOnDeviceReset;
    KWindowD3D9::setEngineHooks(hooks);

    // The case's display settings, read by the scene and the weather as the race view reads the
    // player's.
    g_appSettings = caseSettings(options.bytes);
    gRaceSceneOptions = raceview::sceneOptionsFromSettings(g_appSettings, false, kWidth, kHeight);
    const clockType::time_point setupStart = clockType::now();
    race3dSetup();
    const double setupMs = msSince(setupStart);

    const int region = regionWith("GB");
    const std::string folder = race3dCourseFolder(region, course);
    const CourseLayout layout = chooseLayout(courseRoutes(folder), wantedLayout);
    if (layout.layout == 0) {
        std::fprintf(stderr, "racebench: the course %s has no routes%s in %s\n", course,
                     wantedLayout > 0 ? " on that layout" : "", folder.c_str());
        return 1;
    }
    gRaceSceneRace.routeWidth = layout.layout;
    gRaceSceneRace.jumps = layout.fences;
    // The race view's record of the race: its state, the day's first race of the first meeting.
    RaceViewResources& view = raceView();
    RaceState& state = view.state;
    view.noteDay = GameFacade::currentDay();
    view.noteMeeting = view.noteRace = 1;
    // The race's weather and sky, as the view sets them before the course loads; RACEBENCH_RAIN
    // makes it a day of heavy rain.
    raceview::weatherSetUp();
    if (std::getenv("RACEBENCH_RAIN")) {
        state.weatherFlags[0] = 1;
        state.precipitation = 3;
    }
    gPlacementView.state = &state;
    gPlacementView.runnerCount = runners;
    gPlacementView.clearBendFlags = raceview::clearBendFlags;
    gPlacementView.randBelow = [](int n) { return n > 0 ? std::rand() % n : 0; };
    const clockType::time_point loadStart = clockType::now();
    if (!race3dLoadCourse(course, region, runners, layout.distance(), 0, 0, "", state.weatherFlags[0], 0)) {
        std::fprintf(stderr, "racebench: the course %s does not load on layout %d\n", course, layout.layout);
        return 1;
    }
    const double loadMs = msSince(loadStart);
    raceview::mapRunnerActors();
    raceview::createRunnerCues(layout.distance());

    state.raceClock = 10000;
    const gc::raceField field = raceFieldFor(layout, runners);
    if (!setUpRaceRun(field, &state)) return 1;
    // Each runner in its horse's coat and its trainer's silks, its saddle cloth its place on the card.
    for (int i = 1; i <= runners && i <= field.runnerCount(); ++i) {
        const gc::raceRunner& r = field.runners[static_cast<std::size_t>(i - 1)];
        RunnerDress dress;
        dress.coatCode = r.horse != nullptr ? horseCoatCodeOf(r.horse->id) : -1;
        if (r.trainer != nullptr) {
            // The world alone, without a game, has no colour count of its own.
            const int colours = gGame.colourCount > 0 ? gGame.colourCount : kSilksDesigns;
            dress.bodyColour = reducedColour(r.trainer->silks[0][0], colours);
            dress.capColour = reducedColour(r.trainer->silks[1][0], colours);
        }
        dress.number = i;
        dressRunner(gRaceActors[static_cast<std::size_t>(i)], dress, kSilksDesigns);
    }
    prepareRace(0, false, false);
    GameFacade::startLiveRace(&state, state.raceClock, false);
    state.stageCount = static_cast<int>(layout.distance() * 4);
    gPlacementView.stageStep = [] { raceSegmentStep(raceView().state.currentStage, 0, 0); };
    gRaceRunning = 1;
    gRaceCameraInput.frameSeconds = [] { return kFrameMs / 1000.0f; };
    gRaceCameraInput.milliseconds = [] { return raceView().state.raceClock; };
    gRaceCameraInput.keyDown = gRaceCameraInput.keyReleased = [](int) { return false; };
    // The off: the fences handed to the engine and the camera following the field from the side.
    raceview::sceneAtTheOff();

    std::vector<double> frameMs;
    steps total;
    const char* shots = std::getenv("RACEBENCH_SHOTS");
    const std::vector<int> shotList = shotFrames();
    const auto shotFrame = [&](int f) { return std::find(shotList.begin(), shotList.end(), f) != shotList.end(); };
    const double cpuStart = processCpuMs();
    const auto shotPath = [&](int f) {
        return std::string(shots) + "/" + (directX11 ? "dx11_" : "dx9_") + options.name + "_" + std::to_string(f);
    };
    // A frame in the race view's order: the scene drawn, then the runners and the engine stepped,
    // the weather's effects, then the camera.
    for (int f = 0; f < frames && !state.raceOver; ++f) {
        const clockType::time_point start = clockType::now();
        raceview::sceneBeginFrame();
        state.raceClock += kFrameMs;
        clockType::time_point at = clockType::now();
        // The window's 3D mode clears the screen's colour and depth first.
        window->begin3DMode(true, true, 0);
        raceview::sceneDraw();
        window->end3DMode();
        total.draw += msSince(at);
        at = clockType::now();
        raceview::sceneUpdate(true);
        raceview::weatherDraw();
        total.placement += msSince(at);
        at = clockType::now();
        raceview::sceneCameraStep();
        total.camera += msSince(at);
        if (shots && shotFrame(f)) saveShot(directX11 ? direct3D11Picture() : direct3D9Picture(), shotPath(f));
        at = clockType::now();
        window->flipBackBuffer(false);
        total.flip += msSince(at);
        frameMs.push_back(msSince(start));
    }
    const double cpuMs = processCpuMs() - cpuStart;
    gRaceRunning = 0;
    raceview::sceneUnload();

    if (frameMs.empty()) return 1;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : frameMs) sum += v;
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    const double n = static_cast<double>(frameMs.size());
    std::printf("  %-11s options %-7s %7.2f fps over %zu frames; frame ms min %.1f median %.1f p95 %.1f max %.1f\n"
                "              layout %d, %.2f furlongs%s\n",
                directX11 ? "Direct3D 11" : "Direct3D 9", options.name.c_str(), 1000.0 * n / sum, frameMs.size(),
                sorted.front(), at(0.5), at(0.95), sorted.back(), layout.layout, layout.distance(),
                layout.fences ? " over fences" : "");
    std::printf("              a frame: cues, placement and engine tick %.2f ms, camera %.2f ms, draw %.2f ms, flip %.2f ms;"
                " set-up %.0f ms, course load %.0f ms\n"
                "              processor time a frame, all threads: %.1f ms (load average %.1f)\n",
                total.placement / n, total.camera / n, total.draw / n, total.flip / n, setupMs, loadMs, cpuMs / n,
                loadAverage());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3) {
        const int frames = argc > 3 ? std::atoi(argv[3]) : 600;
        caseOptions options;
        if (!parseCaseOptions(argv[2], options)) {
            std::fprintf(stderr, "racebench: unknown options %s (on, default or off, then +name or -name)\n", argv[2]);
            return 2;
        }
        return runCase(std::strcmp(argv[1], "dx11") == 0, options, frames, argc > 4 ? argv[4] : "Ascot",
                       argc > 5 ? std::atoi(argv[5]) : 0,
                       argc > 6 ? std::clamp(std::atoi(argv[6]), 1, kMostRunners) : kRunners);
    }
    std::printf("racebench: %d runners at Ascot, %d x %d\n", kRunners, kWidth, kHeight);
    std::fflush(stdout);
    int failures = 0;
    for (const char* device : {"dx9", "dx11"})
        for (const char* options : {"on", "default", "off"}) {
            const std::string command = std::string("\"") + argv[0] + "\" " + device + " " + options;
            if (std::system(command.c_str()) != 0) ++failures;
        }
    return failures == 0 ? 0 : 1;
}
