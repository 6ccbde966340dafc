// A file-backed store: every value in one JSON object in "systemfile.sf" in the private data
// directory, read once at construction and rewritten whole on every change (a temporary file
// renamed over the old one, so a failed write keeps the previous file). Core interfaces only;
// the JSON reader stays inside the .cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "storage/LocalStorage.h"

namespace core { class IDataDirectory; }

namespace storage {

class JSONLocalStorage : public LocalStorage {
public:
    static constexpr const char* FILE_NAME = "systemfile.sf";
    // Files larger than this are not read (they are taken as not JSON).
    static constexpr size_t MAX_FILE_BYTES = 4u << 20;

    // With no directory given, the data directory installed as the core service is used.
    explicit JSONLocalStorage(core::IDataDirectory* dataDirectory = nullptr);
    ~JSONLocalStorage() override;

    // The data directory followed by "/systemfile.sf".
    std::string FILE_PATH() const;

    // A value that cannot be converted reads as the type's default and logs a line.
    int32_t GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    // None for an absent key; a number gives its decimal text.
    std::optional<std::string> GetString(const std::string& key) override;

    std::optional<int64_t> GetInt64(const std::string& key) override;
    bool SetInt(const std::string& key, int32_t value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;

    void Initialize() override;
    bool HasKey(const std::string& key) override;
    void Save() override { WriteDataToFile(); }
    bool ValidateStorage() override { return true; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    ValueMap GetSerializedData() override;
    ValueMap GetSerializedDataForHash() override { return GetSerializedData(); }

    // [SECTION] File
    virtual void ReadDataFromFile();
    // None or empty text: an empty store; a JSON object: its members; anything else: no data.
    virtual void Deserialize(const std::optional<std::string>& text);
    // False when the file could not be written (the previous file is then unchanged).
    virtual bool WriteDataToFile();
    // Compact JSON of the whole store; none while there is no data.
    virtual std::optional<std::string> Serialize() const;

    // Whether DATA exists (it is absent only after Deserialize of a non-object).
    bool HasData() const;

private:
    struct Data;
    core::IDataDirectory* Directory() const;
    bool Set(const std::string& key, const Value& value);

    core::IDataDirectory* m_dataDirectory = nullptr;  // null: the installed service
    std::unique_ptr<Data> DATA;
};

}  // namespace storage
