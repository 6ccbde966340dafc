// A lazily loaded, process-wide catalogue: a BaseModel over a whole document whose array under
// one root key becomes a list of U records. T is the concrete catalogue (with a parameterless
// constructor), U a BaseModel record. Engine, core and the JSON reader only.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "content/BaseModel.h"
#include "content/JsonDocuments.h"
#include "core/IDataDirectory.h"
#include "core/Service.h"

namespace content {

template <class T, class U>
class BaseConfig : public BaseModel {
public:
    using Loader = std::function<JsonPtr(const std::string& resourceName)>;
    using Converter = std::function<U(JsonPtr item)>;

    // The catalogue, created and loaded on the first call. A newly installed data directory (a
    // new test harness) loads it afresh, since a document there may take precedence.
    static T& Instance() {
        std::lock_guard<std::recursive_mutex> lock(s_padLock);
        const unsigned long long iInstall = core::Service<core::IDataDirectory>::InstallCount();
        if (s_instance == nullptr || s_iBoundInstall != iInstall) {
            Retire();
            s_instance = std::make_unique<T>();
            s_iBoundInstall = iInstall;
            s_instance->Load();
        }
        return *s_instance;
    }

    // The records of the root array, in document order; none when the document has no usable
    // root array.
    virtual const std::optional<std::vector<U>>& Items() {
        std::lock_guard<std::recursive_mutex> lock(s_padLock);
        if (!listItems) LoadItems();
        return listItems;
    }

    virtual std::string ResourceName() const = 0;
    virtual std::optional<std::string> RootKey() const = 0;
    virtual Loader DeserializeFunc() const { return &Util::DeSerializeJsonDocFromCacheOrResource; }
    virtual Converter ItemConverter() const = 0;

    // Drops the document and the records, and the process-wide instance (the next Instance()
    // loads again). A dropped instance stays alive until the app ends, so references to it
    // and to its records never dangle.
    virtual void Clear() {
        std::lock_guard<std::recursive_mutex> lock(s_padLock);
        dicRecord = nullptr;
        listItems.reset();
        Retire();
    }

    virtual void Refresh() {
        Clear();
        Load();
    }

    virtual void PreLoad() {}
    virtual void Load() {
        PreLoad();
        UpdateDoc(DeserializeFunc()(ResourceName()));
        LoadItems();
        PostLoad();
    }
    virtual void PostLoad() {}

    // Builds the records from the root array; keeps the old list when there is no document or
    // no array under the root key. Elements that are not objects are skipped.
    virtual void LoadItems() {
        const Json* array = RootArray();
        if (array == nullptr) return;
        std::vector<U> items;
        const Converter convert = ItemConverter();
        for (const Json& element : *array) {
            // Each record holds its own copy of its object, so that growing the document's
            // array never leaves a record pointing at moved memory.
            if (element.is_object()) items.push_back(convert(std::make_shared<Json>(element)));
        }
        listItems = std::move(items);
    }

    // Appends the object to the document's array and its record to the list.
    virtual void Add(const Json& itemObject) {
        if (!listItems) LoadItems();
        if (!listItems) return;
        Json* array = RootArray();
        if (array == nullptr) return;
        array->push_back(itemObject);
        listItems->push_back(ItemConverter()(std::make_shared<Json>(itemObject)));
    }

    // Removes the record (matched by the object it wraps) and the element at its position.
    virtual void Remove(const U& item) {
        if (!listItems) LoadItems();
        if (!listItems) return;
        Json* array = RootArray();
        if (array == nullptr) return;
        for (size_t i = 0; i < listItems->size(); ++i) {
            if ((*listItems)[i].GetRaw() != item.GetRaw()) continue;
            listItems->erase(listItems->begin() + static_cast<std::ptrdiff_t>(i));
            if (i < array->size()) array->erase(i);
            return;
        }
    }

    // Writes the document to the data directory under its resource name, where it then takes
    // precedence over the built-in one. Read-only catalogues override it to do nothing.
    virtual void Save() {
        core::IDataDirectory* dir = core::Service<core::IDataDirectory>::Get();
        if (dir == nullptr || !dicRecord) return;
        dir->WriteFile(ResourceName(), dicRecord->dump(-1, ' ', false, Json::error_handler_t::replace));
    }

protected:
    Json* RootArray() {
        const std::optional<std::string> rootKey = RootKey();
        if (!rootKey || !dicRecord || !dicRecord->is_object()) return nullptr;
        auto it = dicRecord->find(*rootKey);
        if (it == dicRecord->end() || !it->is_array()) return nullptr;
        return &*it;
    }

    std::optional<std::vector<U>> listItems;  // none until loaded

private:
    static void Retire() {
        static std::vector<std::unique_ptr<T>> listRetired;
        if (s_instance) listRetired.push_back(std::move(s_instance));
    }

    static inline std::recursive_mutex s_padLock;
    static inline std::unique_ptr<T> s_instance;
    static inline unsigned long long s_iBoundInstall = 0;
};

}  // namespace content
