/*
 * Stores the texts in a tree with one level per dotted part of the key, and looks them up by key
 * and language code. Loading walks or extends the tree through AddNode, then fills one slot per
 * language through AddText. The number of slots comes from the language table at the moment a
 * key's list is created, so the languages must be complete by then. Lookups walk the same path
 * without creating nodes.
 */
#include "tables/TextManager.h"

#include <utility>

#include "tables/CsvReader.h"
#include "tables/LanguageTable.h"
#include "util/TextFormat.h"

namespace {

void ReplaceLineBreaks(std::string& text) {
    constexpr std::string_view kBreak = "[[br]]";
    // The search goes on two characters later, just behind the inserted "\r\n". In "a[[br]]b" the
    // mark is found at 1, and the next search starts at 3, on the "b".
    for (auto pos = text.find(kBreak); pos != std::string::npos; pos = text.find(kBreak, pos + 2))
        text.replace(pos, kBreak.size(), "\r\n");
}

}  // namespace

// Three languages give slots 0 to 3, so codes are expected to run from 1 up to the number of
// languages.
void TextManager::TextList::InitList(int languageCount) { textList_.assign(languageCount + 1, std::string()); }

const std::string& TextManager::TextList::GetText(int languageCode) const {
    static const std::string none;
    // The result is a reference, so a list without slots needs an empty string that outlives the
    // call.
    if (textList_.empty())
        return none;
    if (languageCode < 0 || languageCode >= static_cast<int>(textList_.size()))
        return textList_.front();
    return textList_[languageCode];
}

bool TextManager::TextList::SetText(int slot, std::string text) {
    if (slot < 0 || slot >= static_cast<int>(textList_.size()))
        return false;
    textList_[slot] = std::move(text);
    return true;
}

TextManager::TextKeyNode::~TextKeyNode() {
    // A key of many dots ("a.a.a…") makes a deep tree: take it apart without recursion.
    std::vector<std::unique_ptr<TextKeyNode>> pending = std::move(childList_);
    while (!pending.empty()) {
        std::unique_ptr<TextKeyNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before their parent is destroyed, so each
        // destructor call finds no children and the call depth stays constant.
        for (auto& child : node->childList_)
            pending.push_back(std::move(child));
        // Moving the children out leaves null pointers behind. Without this call the node's own
        // destructor would take them over and dereference them.
        node->childList_.clear();
    }
}

const TextManager::TextKeyNode* TextManager::TextKeyNode::GetChild(std::string_view partKey) const {
    for (const auto& child : childList_) {
        if (child->partKey_ == partKey)
            return child.get();
    }
    return nullptr;
}

// Casting const away is allowed here, because this overload is called on a node that is not const.
TextManager::TextKeyNode* TextManager::TextKeyNode::GetChild(std::string_view partKey) {
    return const_cast<TextKeyNode*>(std::as_const(*this).GetChild(partKey));
}

TextManager::TextKeyNode& TextManager::TextKeyNode::AddChild(std::string partKey) {
    // Nodes are held by pointer, so this reference and the children's parent pointers stay valid
    // when childList_ grows.
    return *childList_.emplace_back(std::make_unique<TextKeyNode>(std::move(partKey), this));
}

TextManager::TextList& TextManager::TextKeyNode::CreateTextList(int languageCount) {
    // An existing list is kept, so a second row with the same key adds to the first row's texts or
    // replaces them.
    if (!textList_) {
        textList_ = std::make_unique<TextList>();
        textList_->InitList(languageCount);
    }
    return *textList_;
}

bool TextManager::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int keys = 0;
    cr.Front();
    do {
        const std::string& key = cr.Cell("KeyString");
        if (key.empty())
            continue;
        TextList& list = AddNode(key);
        list.SetText(0, key);
        for (const LanguageData& language : languages_.LanguageList()) {
            if (!AddText(cr, list, language.enumString_)) {
                // A language code beyond the list ends the whole load, not just this row; keys
                // stored so far remain in the tree.
                LogDataWarning(filename, keys,
                               TextFormat::Format("the code {0} of language {1} is beyond the text list of key {2}",
                                                  language.code_, language.enumString_, key));
                return LogSummary(filename, keys, false);
            }
        }
        ++keys;
    } while (cr.Next());
    return LogSummary(filename, keys, true);
}

// For "menu.ok" this finds or adds "menu" below the root and "ok" below that. Only the node of
// "ok" gets a list.
TextManager::TextList& TextManager::AddNode(std::string_view fullkey) {
    TextKeyNode* node = &root_;
    for (std::string_view part : CsvReader::Split(fullkey, ".")) {
        TextKeyNode* child = node->GetChild(part);
        node = child ? child : &node->AddChild(std::string(part));
    }
    return node->CreateTextList(languages_.Count());
}

bool TextManager::AddText(const CsvReader& cr, TextList& txtList, std::string_view colName) {
    const int slot = languages_.GetCode(colName);
    // Slot 0 holds the key itself, so a column whose code is 0 is passed over instead of
    // overwriting it.
    if (slot == 0)
        return true;
    std::string text = cr.Cell(colName);
    if (text.empty())
        return true;  // keeps what an earlier row of the same key stored
    ReplaceLineBreaks(text);
    return txtList.SetText(slot, std::move(text));
}

const TextManager::TextList* TextManager::FindTextList(std::string_view fullkey) const {
    const TextKeyNode* node = &root_;
    for (std::string_view part : CsvReader::Split(fullkey, ".")) {
        node = node->GetChild(part);
        if (!node)
            return nullptr;
    }
    // Null when the key is only the beginning of longer ones, such as "menu" when only "menu.ok"
    // was loaded.
    return node->GetTextList();
}

// An unknown key comes back as its own text, but a known key with nothing stored for the language
// gives an empty string. The result is a copy, as the fallback is a temporary.
std::string TextManager::GetText(int languageCode, std::string_view fullKey) const {
    const TextList* list = FindTextList(fullKey);
    return list ? list->GetText(languageCode) : std::string(fullKey);
}
