/*
 * Keeps the handles of tasks run by Main, which has to exist for Start but may be gone by
 * ResetAll.
 */
#include "app/DelayedActionList.h"

#include "app/Main.h"

void DelayedActionList::Start(engine::Routine delayedAction) {
    m_Handles.push_back(Main::Instance->StartInnerTask(std::move(delayedAction)));
}

void DelayedActionList::ResetAll() {
    // Walks a copy, so a change to m_Handles during the stopping cannot upset the loop.
    auto handles = m_Handles;
    for (const auto& handle : handles) {
        if (handle && Main::Instance) {
            Main::Instance->StopInnerTask(handle);
        }
    }
    m_Handles.clear();
}
