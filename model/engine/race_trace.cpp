// The race trace report's column writer.
#include "model/engine/race_trace.h"

#include <cstring>

#include "model/engine/race_engine.h"

// Writes the race trace as text columns into two files, chosen by number: 0 for fileA_, 1 for
// fileB_. The writers first make their file current through select, then send text through put,
// which does nothing when no file is open. The choice persists in current_ between calls.
gc::raceTraceReport gRaceTrace;

namespace gc {

raceTraceReport::raceTraceReport()
    : separator_(kSeparatorWidth, '='), blanks_(kBlankWidth, ' ') {}

void raceTraceReport::closeAll() {
    if (fileA_ != nullptr) std::fclose(fileA_);
    if (fileB_ != nullptr) std::fclose(fileB_);
    // Clearing the pointers makes later writes do nothing and a second closeAll harmless.
    fileA_ = fileB_ = current_ = nullptr;
}

// A number other than 0 or 1 keeps the current file.
void raceTraceReport::select(int which) {
    if (which == 1) current_ = fileB_;
    else if (which == 0) current_ = fileA_;
}

void raceTraceReport::put(const char* text) {
    if (current_ != nullptr && text != nullptr) std::fputs(text, current_);
}

void raceTraceReport::newline(int which) {
    select(which);
    put(lineEnd_.c_str());
}

void raceTraceReport::writeLine(const char* text, int which) {
    select(which);
    put(text);
    put(lineEnd_.c_str());
}

// Text longer than width is written whole, without blanks. "Speed" at width 10 gets 5 blanks,
// provided kBlankWidth allows them.
void raceTraceReport::writePadded(const char* text, int width, int which) {
    select(which);
    if (current_ == nullptr) return;
    put(text);
    const int len = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    if (len < width) put(blanks_.substr(0, static_cast<std::size_t>(std::min(width - len, kBlankWidth))).c_str());
}

void raceTraceReport::writeLabelNumber(const char* label, int n, int width, int which) {
    select(which);
    if (current_ == nullptr) return;
    const std::string text = std::string(label != nullptr ? label : "") + std::to_string(n);
    writePadded(text.c_str(), width, which);
}

void raceTraceReport::writeLabelNumberLine(const char* label, int n, int which) {
    select(which);
    if (current_ == nullptr) return;
    put(label);
    put(std::to_string(n).c_str());
    put("   ");
    put(lineEnd_.c_str());
}

// Writes the runner's planned values from stage 1, each followed by a comma; runner 0 is refused
// because entries start at 1.
void raceTraceReport::writeStageRow(int runner, int which) {
    select(which);
    if (current_ == nullptr || runner < 1 || runner >= raceEngine::kRunnerEntries) return;
    // Four stages to each unit of distance: 8 gives 32. The loop also stops at the end of the plan
    // row.
    const int stages = static_cast<int>(gRaceEngine.field.distance * 4.0f);
    for (int s = 1; s <= stages && s < raceEngine::kPlanStages; ++s) {
        put(std::to_string(racePlan[static_cast<std::size_t>(runner)][static_cast<std::size_t>(s)]).c_str());
        put(", ");
    }
    put(lineEnd_.c_str());
}

void raceTraceReport::writeSeparator(int which) {
    select(which);
    put(separator_.c_str());
    for (int k = 0; k < 4; ++k) put(lineEnd_.c_str());
}

}  // namespace gc
