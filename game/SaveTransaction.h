// Groups the save writes made while it lives into one store commit, so that a crash keeps all of
// them or none: a purchase never keeps the price and loses the goods. Nests.
#pragma once

class SaveTransaction {
public:
    SaveTransaction();
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
};
