// raceTraceReport (gRaceTrace): the two-file column writer the race engine writes its trace to
// while it computes a race. Its files are never opened in the game, so every write does nothing.
#pragma once

#include <cstdio>
#include <string>

namespace gc {

class raceTraceReport {
public:
    static constexpr int kSeparatorWidth = 89;
    static constexpr int kBlankWidth = 100;

    raceTraceReport();
    ~raceTraceReport() { closeAll(); }
    raceTraceReport(const raceTraceReport&) = delete;
    raceTraceReport& operator=(const raceTraceReport&) = delete;

    // The opening operations are empty: the report stays closed.
    void openA() {}
    void openB() {}
    void openBoth() {}
    void closeAll();
    bool isOpen() const { return fileA_ != nullptr || fileB_ != nullptr; }

    // 1 selects the second file, 0 the first; any other value keeps the selection.
    void select(int which);
    void newline(int which);
    void writeLine(const char* text, int which);
    void writePadded(const char* text, int width, int which);
    void writeLabelNumber(const char* label, int n, int width, int which);
    void writeLabelNumberLine(const char* label, int n, int which);
    // The runner's stage values of the race engine, one per stage, each followed by ", ".
    void writeStageRow(int runner, int which);
    void writeSeparator(int which);

private:
    void put(const char* text);

    std::FILE* fileA_ = nullptr;
    std::FILE* fileB_ = nullptr;
    std::FILE* current_ = nullptr;
    std::string lineEnd_ = "\r\n";
    std::string separator_;
    std::string blanks_;
    int counterA_ = 0;
    int counterB_ = 0;
};

}  // namespace gc

extern gc::raceTraceReport gRaceTrace;
