// Every text of the game ("TextTbl"), in a tree of dotted key parts, one slot per language.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"

class LanguageTable;

class TextManager : public ITableLoader {
public:
    // The texts of one key: slot 0 holds the key itself, slot c the text of language code c.
    class TextList {
    public:
        void InitList(int languageCount);
        // Slot 0 (the key) for a code outside the list.
        const std::string& GetText(int languageCode) const;
        // False when the slot is outside the list.
        bool SetText(int slot, std::string text);
        const std::vector<std::string>& Texts() const { return textList_; }

    private:
        std::vector<std::string> textList_;
    };

    // One part of a dotted key; a node holds a list when a whole key ends at it.
    class TextKeyNode {
    public:
        TextKeyNode(std::string partKey, TextKeyNode* parent) : partKey_(std::move(partKey)), parent_(parent) {}
        ~TextKeyNode();
        TextKeyNode(const TextKeyNode&) = delete;
        TextKeyNode& operator=(const TextKeyNode&) = delete;

        const std::string& PartKey() const { return partKey_; }
        const TextKeyNode* Parent() const { return parent_; }
        const TextList* GetTextList() const { return textList_.get(); }
        const std::vector<std::unique_ptr<TextKeyNode>>& Children() const { return childList_; }

        // The first child with exactly this part key, or none.
        const TextKeyNode* GetChild(std::string_view partKey) const;
        TextKeyNode* GetChild(std::string_view partKey);
        TextKeyNode& AddChild(std::string partKey);
        // The node's list, created (with one slot per language plus one) on the first call.
        TextList& CreateTextList(int languageCount);

    private:
        std::string partKey_;
        TextKeyNode* parent_;  // none for the root
        std::vector<std::unique_ptr<TextKeyNode>> childList_;  // order of creation
        std::unique_ptr<TextList> textList_;
    };

    // The text table is shaped by the languages, which must be loaded first.
    explicit TextManager(const LanguageTable& languages) : languages_(languages) {}
    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    TextList& AddNode(std::string_view fullkey);
    // Stores the row's cell of column `colName` into the slot of that language; false when the
    // language's code is beyond the list.
    bool AddText(const CsvReader& cr, TextList& txtList, std::string_view colName);
    const TextList* FindTextList(std::string_view fullkey) const;
    // The text, the key itself when there is no such key, slot 0 for a code outside the list.
    std::string GetText(int languageCode, std::string_view fullKey) const;

    const TextKeyNode& Root() const { return root_; }

private:
    const LanguageTable& languages_;
    TextKeyNode root_{"root", nullptr};
};
