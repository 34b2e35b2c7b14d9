// Helper of the training program's end-to-end test:
//   scenario            writes the test scenario and its sound into the data folder
//   check               ct.dat must hold "-" and a protocol name; the protocol must load
//   screenshot <ppm>    the picture must show the background and at least one ball

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "tests/shell/ShellScenario.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qx;

namespace {

int Scenario() {
    LoadSettings();
    const std::string scenarios = Settings().GetValue("ScenariosPath");
    const std::string sounds = Settings().GetValue("SoundsPath");
    ForceDirectories(scenarios);
    ForceDirectories(sounds);
    TQuorixScenario sc = qxtest::MakeShellScenario(60, true);
    sc.SaveToFile(scenarios + "Shell@E2E.qxs");
    WriteFileAtomic(sounds + "beep.wav", qxtest::MakeBeepWav(60));
    return 0;
}

int Check() {
    LoadSettings();
    const std::string text = ReadHandBack();
    std::printf("ct.dat: %s\n", Cp1251ToUtf8(text).c_str());
    if (text.size() < 2 || text[0] != '-' || ExtractFileExt(text) != ".qxp") {
        std::fprintf(stderr, "ct.dat should hold \"-\" and the protocol's name\n");
        return 1;
    }
    TQuorixProtocol p;
    if (!p.LoadFromFile(Settings().GetValue("ProtocolsPath") + text.substr(1))) {
        std::fprintf(stderr, "the protocol does not load\n");
        return 1;
    }
    std::printf("protocol: %d clicks, %d sound answers, FrameCount %s, DroppedFrameCount %s, LongestFrameTime %s s\n",
                p.GetClicksCount(), p.GetUserSoundsCount(), p.Results.GetValue("FrameCount").c_str(),
                p.Results.GetValue("DroppedFrameCount").c_str(), p.Results.GetValue("LongestFrameTime").c_str());
    if (p.GetClicksCount() <= 0 || p.Results.GetInt64("FrameCount", 0) <= 0) {
        std::fprintf(stderr, "the protocol holds no clicks or no frame count\n");
        return 1;
    }
    return 0;
}

// The next header field of a PPM, past comment lines.
std::string PpmField(std::istream& in) {
    std::string field;
    while (in >> field && field[0] == '#') {
        std::string rest;
        std::getline(in, rest);
    }
    return field;
}

// Binary PPM (P6, maxval 255) as written by ImageMagick.
int Screenshot(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string magic = PpmField(in);
    const int w = std::atoi(PpmField(in).c_str()), h = std::atoi(PpmField(in).c_str());
    const int maxval = std::atoi(PpmField(in).c_str());
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0 || maxval != 255) {
        std::fprintf(stderr, "not a picture: %s\n", path);
        return 1;
    }
    std::vector<unsigned char> px((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (px.size() < static_cast<size_t>(w) * h * 3) return 1;
    size_t background = 0, ball = 0;
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const int r = px[3 * i], g = px[3 * i + 1], b = px[3 * i + 2];
        if (r == 0 && g == 0 && b == 128) ++background; // navy, the scenario's background
        // Shaded red main balls and green dummies.
        else if ((r >= 90 && g < 40 && b < 40) || (g >= 90 && r < 40 && b < 40)) ++ball;
    }
    const double share = static_cast<double>(background) / (static_cast<double>(w) * h);
    std::printf("screenshot %dx%d: background %.1f%%, ball pixels %zu\n", w, h, 100 * share, ball);
    return share > 0.5 && ball >= 300 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "scenario") return Scenario();
    if (cmd == "check") return Check();
    if (cmd == "screenshot" && argc > 2) return Screenshot(argv[2]);
    std::fprintf(stderr, "usage: kinetra_e2e_tool scenario | check | screenshot <ppm>\n");
    return 2;
}
