/*
 * Samples the process's resident memory once at each mark as game time passes it, and reports the
 * marks reached.
 */
#include "app/RssMarks.h"

#include <unistd.h>

#include <fstream>

namespace hh::app {

RssMarks::RssMarks(std::optional<double> runSeconds) {
    m_Marks.push_back({"60s", 60.0, std::nullopt});
    // A 120 second run gets marks at 30, 60, 90 and 120 seconds.
    if (runSeconds)
        for (int quarter = 1; quarter <= 4; ++quarter)
            m_Marks.push_back({std::to_string(quarter * 25) + "%", *runSeconds * quarter / 4.0, std::nullopt});
}

void RssMarks::AfterFrame(double gameTime) {
    // The small tolerance lets a time summed from frame steps reach a mark despite rounding.
    for (Mark& mark : m_Marks)
        if (!mark.rssMb && gameTime + 1e-9 >= mark.time)
            mark.rssMb = CurrentRssMb();
}

nlohmann::json RssMarks::Json() const {
    nlohmann::json marks = nlohmann::json::object();
    for (const Mark& mark : m_Marks)
        if (mark.rssMb)
            marks[mark.name] = *mark.rssMb;
    return marks;
}

double CurrentRssMb() {
    // statm: total and resident pages.
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    if (!(statm >> total >> resident))
        return 0.0;
    // 25600 resident pages of 4096 bytes come to 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace hh::app
