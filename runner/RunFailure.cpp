// The run's failing line, kept for its report.
#include "runner/RunFailure.h"

namespace runner {
namespace {

std::string& failure() {
    static std::string line;
    return line;
}

} // namespace

void noteFailure(std::string line) {
    failure() = std::move(line);
}

const std::string& notedFailure() {
    return failure();
}

} // namespace runner
