// QuietStderr: while it lives, what libraries write to standard error goes nowhere. For the
// calls into a library that prints its own probing noise (the sound system's device search);
// our own lines are logged after it ends.
#pragma once

namespace engine {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1; // standard error as it was; -1 when it could not be kept aside
};

} // namespace engine
