// The key-value store on both implementations: the "__KEYS" registry, flushing, the string
// array encoding and typed reads of absent and mistyped keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "storage/DefaultLocalStorage.h"
#include "storage/JSONLocalStorage.h"
#include "storage/StorageFixtures.h"

using storage::DefaultLocalStorage;
using storage::JSONLocalStorage;
using storage::LocalStorage;
using storagetest::FakeDataDirectory;
using storagetest::FlushCheckingStore;
using storagetest::LogCapture;

namespace {

using Ops = std::function<void(LocalStorage&)>;

// One of the two stores over its backing, which outlives "restarts" of the store.
struct StoreUnderTest {
    // Set in the constructor's initialiser list, because Restart() runs in the constructor body
    // and already reads it to choose the class to build.
    enum class Kind { Preferences, JsonFile } kind;
    // Both backings exist in every instance, though only the one matching kind is handed to the
    // store. They are declared before store, so they are destroyed after it: the store works
    // through raw pointers to them.
    FlushCheckingStore prefs;
    FakeDataDirectory dir;
    std::unique_ptr<LocalStorage> store;

    explicit StoreUnderTest(Kind k) : kind(k) { Restart(); }
    void Restart() {
        // The old store is destroyed before the new one is built. Without this line the assignment
        // would construct the new store while the old one still stood over the same backing.
        store.reset();
        if (kind == Kind::Preferences) store = std::make_unique<DefaultLocalStorage>(&prefs);
        else store = std::make_unique<JSONLocalStorage>(&dir);
    }
    const char* Name() const { return kind == Kind::Preferences ? "DefaultLocalStorage" : "JSONLocalStorage"; }
};

// Tests that must hold for both stores loop over this list. A further Kind would have to be added
// here and also to Restart() and Name(), where anything other than Preferences counts as the JSON
// store.
constexpr StoreUnderTest::Kind kBothKinds[] = {StoreUnderTest::Kind::Preferences, StoreUnderTest::Kind::JsonFile};

// Keeps "no registry preference" (nullopt) apart from "a registry with no keys in it" (""). The
// two are different outcomes: deleting the last key leaves "", while DeleteAll removes the
// preference itself.
std::optional<std::string> RegistryText(const FlushCheckingStore& prefs) {
    if (!prefs.HasKey(DefaultLocalStorage::KEYS_KEY)) return std::nullopt;
    return prefs.GetString(DefaultLocalStorage::KEYS_KEY, "");
}

}  // namespace

// [SECTION] Registry

TEST(DefaultLocalStorageTests, RegistryTextFollowsFirstWritesAndDeletes) {
    struct Row {
        const char* name;
        Ops ops;
        std::optional<std::string> registry;  // none: no "__KEYS" preference at all
    };
    const Row rows[] = {
        {"first run", [](LocalStorage&) {}, std::nullopt},
        {"first integer write", [](LocalStorage& s) { s.SetInt("A", 5); }, "A:int"},
        {"two keys in write order",
         [](LocalStorage& s) { s.SetInt("IS_GAME_MUSIC", 1); s.SetString("PLAYER_NAME", "Ann"); },
         "IS_GAME_MUSIC:int,PLAYER_NAME:string"},
        {"first type wins", [](LocalStorage& s) { s.SetInt("A", 1); s.SetString("A", "x"); s.SetFloat("A", 2); }, "A:int"},
        {"derived writes register their stored type",
         [](LocalStorage& s) {
             // The tag follows the form in which the value is kept, not the setter's name: the
             // bool and both counters go in as int, and the array goes in as string because it is
             // joined to text first.
             s.SetFloat("F", 0.5f); s.SetBool("B", true); s.SetStringArray("S", {"a"}); s.Increment("I"); s.Decrement("D");
         },
         "F:float,B:int,S:string,I:int,D:int"},
        {"delete of one key", [](LocalStorage& s) { s.SetInt("A", 1); s.SetInt("B", 2); s.DeleteKey("A"); }, "B:int"},
        {"delete of the last key", [](LocalStorage& s) { s.SetInt("A", 1); s.DeleteKey("A"); }, ""},
        {"delete of an unknown key", [](LocalStorage& s) { s.SetInt("A", 1); s.DeleteKey("Z"); }, "A:int"},
        {"re-adding after delete goes last",
         [](LocalStorage& s) { s.SetInt("A", 1); s.SetInt("B", 1); s.DeleteKey("A"); s.SetString("A", "x"); },
         "B:int,A:string"},
        {"separators are not escaped", [](LocalStorage& s) { s.SetInt("a,b", 1); s.SetInt("c:d", 1); }, "a,b:int,c:d:int"},
        {"delete all removes the registry", [](LocalStorage& s) { s.SetInt("A", 1); s.DeleteAll(); }, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh store for each row, so the registry text is wholly the work of that row's ops
        // and no key carries over.
        StoreUnderTest t(StoreUnderTest::Kind::Preferences);
        row.ops(*t.store);
        EXPECT_EQ(RegistryText(t.prefs), row.registry);
    }
}

TEST(DefaultLocalStorageTests, RegistryLoadsFromTheStoredText) {
    using Keys = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        const char* text;
        Keys keys;
    };
    const Row rows[] = {
        {"", {}},
        {"A:int,B:string,C:float", {{"A", "int"}, {"B", "string"}, {"C", "float"}}},
        {"A:int,,B", {{"A", "int"}}},                   // empty and tag-less entries are skipped
        {"A:int:extra", {{"A", "int"}}},                // further parts are ignored
        {"A:int,A:string", {{"A", "int"}}},             // a key is added once
        {"a,b:int", {{"b", "int"}}},                    // a key with "," does not come back whole
        {"A:", {{"A", ""}}},                            // an empty tag is still an entry
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        FlushCheckingStore prefs;
        // The text is in place before the store is built over it, as it would be when the app
        // starts on existing data.
        prefs.SetString(DefaultLocalStorage::KEYS_KEY, row.text);
        DefaultLocalStorage store(&prefs);
        // The keys are compared as a sequence, so the order of the text has to survive loading as
        // well as the names and tags.
        EXPECT_EQ(store.Keys(), row.keys);
    }
}

TEST(DefaultLocalStorageTests, WritingARegisteredKeyLeavesTheRegistryTextAlone) {
    FlushCheckingStore prefs;
    // The trailing ",," serves as a marker. A registry rebuilt from its entries has no empty
    // parts, so the commas survive only while the text is not rewritten.
    prefs.SetString(DefaultLocalStorage::KEYS_KEY, "A:int,,");
    DefaultLocalStorage store(&prefs);
    store.SetString("A", "now text");
    EXPECT_EQ(RegistryText(prefs), "A:int,,");
    // B is new, so the registry is written again from its entries: "A:int,," becomes "A:int,B:int"
    // and the marker is gone.
    store.SetInt("B", 1);
    EXPECT_EQ(RegistryText(prefs), "A:int,B:int");
}

TEST(DefaultLocalStorageTests, RestartAfterDeletesStartsWithTheRightRegistry) {
    StoreUnderTest t(StoreUnderTest::Kind::Preferences);
    t.store->SetInt("A", 1);
    t.store->DeleteKey("A");
    t.Restart();
    // Deleting the last key left "" as the registry text, which must load as no keys, not as one
    // key with an empty name. The cast is valid only because this test built the Preferences kind.
    EXPECT_TRUE(static_cast<DefaultLocalStorage&>(*t.store).Keys().empty());

    t.store->SetInt("A", 1);
    t.store->SetString("B", "b");
    // Created after the writes, so it holds only lines logged from DeleteAll onwards. The 2
    // expected below is the number of registered keys, A and B.
    LogCapture log;
    t.store->DeleteAll();
    EXPECT_TRUE(log.Contains("[DefaultLocalStorage] DeleteAll - 2"));
    // Counted on the inner store, so a leftover registry preference would show up here too.
    EXPECT_EQ(t.prefs.inner.Count(), 0u);
    t.Restart();
    EXPECT_TRUE(static_cast<DefaultLocalStorage&>(*t.store).Keys().empty());
    t.store->SetFloat("C", 1);
    EXPECT_EQ(RegistryText(t.prefs), "C:float");
}

TEST(DefaultLocalStorageTests, SerializedDataReadsEachKeyAsItsRegisteredType) {
    StoreUnderTest t(StoreUnderTest::Kind::Preferences);
    t.store->SetInt("A", 7);
    t.store->SetString("A", "later text");  // tag stays "int"; the store now holds text
    t.store->SetFloat("F", 0.5f);
    t.store->SetString("S", "x");
    // Removed directly in the preferences, so the store's registry still lists S although its
    // value is gone.
    t.prefs.DeleteKey("S");  // registered but gone: skipped
    const LocalStorage::ValueMap data = t.store->GetSerializedData();
    // A reads as 0 because its tag asks for an int while the preference now holds text, and a read
    // of another type gives the default. S is left out rather than reported as empty.
    EXPECT_EQ(data, (LocalStorage::ValueMap{{"A", 0}, {"F", 0.5f}}));
    EXPECT_EQ(t.store->GetSerializedDataJSON(), "{ \"A\":0, \"F\":0.5 }");
    EXPECT_TRUE(t.store->GetSerializedDataForHash().empty());
    // The two spaces are the padding after the opening and before the closing brace, with no entry
    // between them.
    EXPECT_EQ(t.store->GetSerializeDataForHashJSON(), "{  }");
}

TEST(DefaultLocalStorageTests, EveryTypedWriteIsFlushedBeforeItReturns) {
    const std::pair<const char*, Ops> rows[] = {
        {"SetInt", [](LocalStorage& s) { s.SetInt("k", 1); }},
        {"SetFloat", [](LocalStorage& s) { s.SetFloat("k", 1); }},
        {"SetString", [](LocalStorage& s) { s.SetString("k", "v"); }},
        {"SetBool", [](LocalStorage& s) { s.SetBool("k", true); }},
        {"SetStringArray", [](LocalStorage& s) { s.SetStringArray("k", {"a", "b"}); }},
        {"Increment", [](LocalStorage& s) { s.Increment("k"); }},
        {"Decrement", [](LocalStorage& s) { s.Decrement("k"); }},
        {"SaveWithHash", [](LocalStorage& s) { s.SaveWithHash(); }},
    };
    for (const auto& [name, op] : rows) {
        SCOPED_TRACE(name);
        StoreUnderTest t(StoreUnderTest::Kind::Preferences);
        // Set by hand so that the row can pass only through a Flush() call, which is the one thing
        // that clears the flag. SaveWithHash is thereby held to the same rule even if it writes no
        // value.
        t.prefs.isDirty = true;
        // Taken after the store is built, so flushes made during construction are not credited to
        // the operation.
        const int iBefore = t.prefs.iFlushes;
        op(*t.store);
        // Order matters as well as the flush itself: a successful write after the last flush would
        // set the flag again through Dirty().
        EXPECT_FALSE(t.prefs.isDirty);
        EXPECT_GT(t.prefs.iFlushes, iBefore);
    }
}

// [SECTION] Both stores

TEST(LocalStorageTests, StringArraysRoundTripOnBothStores) {
    using Strings = std::vector<std::string>;
    struct Row {
        Strings written;
        std::string text;
        std::optional<Strings> read;
    };
    // The text is the elements joined with ",", so {"a", "b", ""} gives "a,b," and splits back
    // into three. {} and {""} both give "", cannot be told apart afterwards and read as none,
    // whereas {"", ""} gives "," and comes back whole.
    const Row rows[] = {
        {{"a", "b", ""}, "a,b,", Strings{"a", "b", ""}},
        {{"a,b"}, "a,b", Strings{"a", "b"}},  // no escaping: one element comes back as two
        {{}, "", std::nullopt},
        {{""}, "", std::nullopt},
        {{"", ""}, ",", Strings{"", ""}},
        {{"RedPlayer"}, "RedPlayer", Strings{"RedPlayer"}},
    };
    for (StoreUnderTest::Kind kind : kBothKinds) {
        for (const Row& row : rows) {
            StoreUnderTest t(kind);
            SCOPED_TRACE(std::string(t.Name()) + " '" + row.text + "'");
            t.store->SetStringArray("list", row.written);
            EXPECT_EQ(t.store->GetStringOrDefault("list"), row.text);
            // No save is called before this, so the array must have reached the backing by the
            // time the old store is gone.
            t.Restart();
            EXPECT_EQ(t.store->GetStringArray("list"), row.read);
        }
    }
}

TEST(LocalStorageTests, AbsentKeysReadAsDefaultsOnBothStores) {
    for (StoreUnderTest::Kind kind : kBothKinds) {
        StoreUnderTest t(kind);
        SCOPED_TRACE(t.Name());
        LocalStorage& s = *t.store;
        EXPECT_FALSE(s.HasKey("none"));
        EXPECT_EQ(s.GetInt("none"), 0);
        EXPECT_EQ(s.GetFloat("none"), 0.0f);
        EXPECT_FALSE(s.GetBool("none"));
        // None on both stores, even though the preference store reads an absent text as "": an
        // empty text decodes to no array.
        EXPECT_FALSE(s.GetStringArray("none").has_value());
        EXPECT_EQ(s.GetIntOrDefault("none"), 0);
        EXPECT_EQ(s.GetFloatOrDefault("none"), 0.0f);
        EXPECT_EQ(s.GetStringOrDefault("none"), "");
        EXPECT_FALSE(s.GetBoolOrDefault("none"));
        // The one difference: the preference store reads an absent text as empty, the file
        // store as none.
        const std::optional<std::string> absent =
            kind == StoreUnderTest::Kind::Preferences ? std::optional<std::string>("") : std::nullopt;
        EXPECT_EQ(s.GetString("none"), absent);
    }
}

TEST(LocalStorageTests, MistypedKeysReadAsTheStoresSay) {
    struct Row {
        const char* name;
        Ops write;
        // In the JSON rows "99999999999" is above the int32 limit of 2147483647, so the integer
        // read falls back to 0 while the float read still yields the number.
        int32_t iInt;
        float fFloat;
        // For a number, the preference store answers "" just as it does for an absent key, while
        // the JSON store gives the number as text, such as "2.5".
        std::optional<std::string> text;
        // True only where the integer read gives exactly 1: a stored 2 or -1 is false, and so is a
        // float 1.0 in the preference store, whose integer read is 0.
        bool isBool;
    };
    // The preference store keeps one typed value per key: another type reads as its default.
    const Row prefsRows[] = {
        {"text", [](LocalStorage& s) { s.SetString("k", "12"); }, 0, 0.0f, "12", false},
        {"integer", [](LocalStorage& s) { s.SetInt("k", 1); }, 1, 0.0f, "", true},
        {"float", [](LocalStorage& s) { s.SetFloat("k", 1.0f); }, 0, 1.0f, "", false},
        {"a stored 2", [](LocalStorage& s) { s.SetInt("k", 2); }, 2, 0.0f, "", false},
        {"a stored -1", [](LocalStorage& s) { s.SetInt("k", -1); }, -1, 0.0f, "", false},
    };
    // The file store converts where it can and reads the default (with a log line) where not.
    const Row jsonRows[] = {
        {"decimal text", [](LocalStorage& s) { s.SetString("k", "12"); }, 12, 12.0f, "12", false},
        {"other text", [](LocalStorage& s) { s.SetString("k", "abc"); }, 0, 0.0f, "abc", false},
        {"integer", [](LocalStorage& s) { s.SetInt("k", 1); }, 1, 1.0f, "1", true},
        {"float", [](LocalStorage& s) { s.SetFloat("k", 2.5f); }, 2, 2.5f, "2.5", false},
        {"huge text", [](LocalStorage& s) { s.SetString("k", "99999999999"); }, 0, 99999999999.0f, "99999999999", false},
        {"a stored 2", [](LocalStorage& s) { s.SetInt("k", 2); }, 2, 2.0f, "2", false},
    };
    auto check = [](StoreUnderTest::Kind kind, const Row& row) {
        StoreUnderTest t(kind);
        SCOPED_TRACE(std::string(t.Name()) + " " + row.name);
        row.write(*t.store);
        // Reading through a new store shows that the value's type, not just its text, survives in
        // the backing.
        t.Restart();
        EXPECT_EQ(t.store->GetInt("k"), row.iInt);
        // Compared with a small tolerance, since a value such as 99999999999 has no exact float
        // form.
        EXPECT_FLOAT_EQ(t.store->GetFloat("k"), row.fFloat);
        EXPECT_EQ(t.store->GetString("k"), row.text);
        EXPECT_EQ(t.store->GetBool("k"), row.isBool);
    };
    // The tables are separate because one write can read differently: the text "12" is 0 as an
    // integer in the preference store and 12 in the JSON store.
    for (const Row& row : prefsRows) check(StoreUnderTest::Kind::Preferences, row);
    for (const Row& row : jsonRows) check(StoreUnderTest::Kind::JsonFile, row);
}

TEST(LocalStorageTests, CountersStartFromZeroOnBothStores) {
    for (StoreUnderTest::Kind kind : kBothKinds) {
        StoreUnderTest t(kind);
        SCOPED_TRACE(t.Name());
        t.store->Increment("up");
        // Neither counter is written beforehand, so an absent one counts as 0: "up" goes 0, 1, 2
        // and "down" goes 0, -1. Interleaving them shows that they do not share a value.
        t.store->Decrement("down");
        t.store->Increment("up");
        t.Restart();
        EXPECT_EQ(t.store->GetInt("up"), 2);
        EXPECT_EQ(t.store->GetInt("down"), -1);
        EXPECT_TRUE(t.store->ValidateStorage());
    }
}
