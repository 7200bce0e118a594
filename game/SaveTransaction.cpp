/*
 * Begins a store transaction on construction and ends it on destruction; a refused commit is
 * logged, not passed to the caller.
 */
#include "game/SaveTransaction.h"

#include "engine/platform/PlayerPrefs.h"
#include "util/LogWrapper.h"

SaveTransaction::SaveTransaction() { engine::PlayerPrefs::BeginTransaction(); }

SaveTransaction::~SaveTransaction() {
    if (!engine::PlayerPrefs::EndTransaction())
        LogWrapper::Instance().Logging(LogType::LT_Error, "SaveTransaction: the store refused the save");
}
