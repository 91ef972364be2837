// What a save asks its user while it runs: a field another program changed in
// the file since the load that the user changed too. The window asks with a
// message box; a test answers as it is told.
#pragma once

#include "editor/RouteConflict.h"

namespace fernwick {

class SaveQuestions {
public:
    enum class Answer {
        Overwrite, // write the user's values over the other program's
        Reload,    // give the edits up and show the route as the file holds it now
        Cancel,    // write nothing and keep the edits
    };

    SaveQuestions() = default;
    SaveQuestions(const SaveQuestions&) = delete;
    SaveQuestions& operator=(const SaveQuestions&) = delete;
    virtual ~SaveQuestions() = default;

    // Asked once per save, before anything is written.
    [[nodiscard]] virtual Answer onConflict(const RouteConflict& conflict) = 0;
};

} // namespace fernwick
