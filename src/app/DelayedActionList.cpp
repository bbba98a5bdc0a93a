#include "app/DelayedActionList.h"

#include "app/Main.h"

void DelayedActionList::Start(float dTime, std::function<void()> callback) {
    m_Handles.push_back(Main::Instance->StartInnerTask(engine::DelayAction(dTime, callback)));
}

void DelayedActionList::ResetAll() {
    auto handles = m_Handles;
    for (const auto& handle : handles) {
        if (handle && Main::Instance) {
            Main::Instance->StopInnerTask(handle);
        }
    }
    m_Handles.clear();
}
