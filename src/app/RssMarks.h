#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hh::app {

/// Resident memory at marks of game time, so a long run shows whether memory settles: after the first minute and
/// at each quarter of a run of known length.
class RssMarks {
public:
    /// Without a run length only the first minute is marked.
    explicit RssMarks(std::optional<double> runSeconds);

    /// After each frame; samples each mark the first time game time reaches it.
    void AfterFrame(double gameTime);
    /// {"60s": MiB, "25%": MiB, ...} for the marks reached.
    nlohmann::json Json() const;

private:
    struct Mark {
        std::string name;
        double time = 0.0;
        std::optional<double> rssMb;
    };
    std::vector<Mark> m_Marks;
};

/// Resident memory of this process now, in MiB.
double CurrentRssMb();

} // namespace hh::app
