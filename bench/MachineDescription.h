// The machine a benchmark ran on, in one line for the results: processor,
// logical cores, operating system and the kind of build that was measured.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

namespace MachineDescription {

// The value of the first "model name" line of /proc/cpuinfo text.
[[nodiscard]] std::optional<std::string> processorModel(std::string_view cpuinfo);
// The PRETTY_NAME of /etc/os-release text, without its quotes.
[[nodiscard]] std::optional<std::string> operatingSystem(std::string_view osRelease);

// "AMD EPYC, 15 logical cores, Debian GNU/Linux 12 (bookworm), Release build".
[[nodiscard]] std::string ofThisMachine();

} // namespace MachineDescription

} // namespace fernwick
