// shifttexts: raises every line of a plain texts file by the rotating per-line shift and ends it
// in CR LF, the stored form of the GUI texts file. Usage: shifttexts <plain file> <stored file>
#include <cstdio>
#include <fstream>
#include <string>

#include "model/core/text_stream.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shifttexts <plain texts file> <stored file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        std::fprintf(stderr, "shifttexts: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    std::string line;
    int shift = kLineShiftStart;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line) c = static_cast<char>(static_cast<unsigned char>(c) + shift);
        out << line << "\r\n";
        if (++shift > kLineShiftMax) shift = kLineShiftStart;
    }
    return out.good() ? 0 : 1;
}
