// packtexts: turns a plain texts file (one text a line) into the game's stored form: every line
// raised by the text stream's per-line shift, ended in CR LF, inside a password zip container.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/core/text_stream.h"
#include "model/core/zip_container.h"

namespace {

// The amount line n (0-based) of a stored file is raised by, as the text stream lowers it.
int shiftOfLine(int n) { return kLineShiftStart + n % (kLineShiftMax - kLineShiftStart + 1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: packtexts <plain texts file> <archive>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "packtexts: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string archive = argv[2];
    const std::string work = archive + ".work";
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "packtexts: cannot write %s\n", work.c_str());
            return 1;
        }
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const int amount = shiftOfLine(n);
            for (char& c : line) c = static_cast<char>(static_cast<unsigned char>(c) + amount);
            out << line << "\r\n";
        }
    }
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    const bool stored = gSaveZip.store(work, archive, true);
    if (!stored) {
        std::fprintf(stderr, "packtexts: cannot write %s\n", archive.c_str());
        std::filesystem::remove(work, ec);
        return 1;
    }
    return 0;
}
