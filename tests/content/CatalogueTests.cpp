// The avatar and emoji catalogues: ordering and visibility, forgiving records, documents in the
// data directory taking precedence, bad documents, and the built-in documents against the art.
#include <gtest/gtest.h>

#include "art/Art.h"
#include "content/AvatarManager.h"
#include "content/BuiltInDocuments.h"
#include "content/EmojiManager.h"
#include "content/JsonDocuments.h"
#include "engine/Resources.h"
#include "platform/headless/Harness.h"

using content::AvatarItem;
using content::AvatarManager;
using content::EmojiItem;
using content::EmojiManager;
using content::Json;

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    // Tests overwrite the texts registered as "Avatar" and "Emoji". Putting the built-in ones back
    // on both sides keeps a replaced text from reaching another test in the same process.
    void SetUp() override { content::RegisterBuiltInDocuments(); }
    void TearDown() override { content::RegisterBuiltInDocuments(); }

    // A record without an id appears as "?", so it shows up in the comparison instead of throwing
    // or vanishing from the list. Names does the same.
    static std::vector<std::string> Ids(const std::vector<AvatarItem>& items) {
        std::vector<std::string> ids;
        for (const AvatarItem& item : items) ids.push_back(item.Id().value_or("?"));
        return ids;
    }
    static std::vector<std::string> Names(const std::vector<EmojiItem>& items) {
        std::vector<std::string> names;
        for (const EmojiItem& item : items) names.push_back(item.Name().value_or("?"));
        return names;
    }

    // Made anew for each test, and a new data directory makes the catalogue load again. That is
    // why tests that load just once can register their text without calling Clear.
    platform::Harness harness;
};

}  // namespace

TEST_F(CatalogueTest, VisibleItemsComeSortedAndHiddenOnesStayOut) {
    engine::Resources::RegisterText("Avatar", R"({"avataritems":[
        {"id":"a","sort":3,"isv":true}, {"id":"b","sort":1,"isv":true}, {"id":"c","sort":2,"isv":false},
        {"id":"d","isv":true}, {"id":"e","sort":1,"isv":true}]})");
    // The full list keeps document order and still holds the hidden c. Sorting and hiding belong
    // to the visible list below, where the keys d 0, b 1, e 1 and a 3 give the order.
    EXPECT_EQ(Ids(AvatarManager::AllAvatars()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // A missing sort counts as 0; equal sorts keep document order.
    EXPECT_EQ(Ids(AvatarManager::AllVisibleAvatars()), (std::vector<std::string>{"d", "b", "e", "a"}));
    EXPECT_EQ(Ids(AvatarManager::AllVisibleAvatarsNoFB()), Ids(AvatarManager::AllVisibleAvatars()));
}

TEST_F(CatalogueTest, ElementsThatAreNotObjectsAreSkipped) {
    engine::Resources::RegisterText("Emoji", R"({"emojiitems":[
        {"nm":"Smile","isv":true,"sort":1}, 7, "Laugh", null, [1], {"nm":"Cry","isv":true,"sort":2}]})");
    // Cry comes after the four elements that are not objects, so a bad element is passed over and
    // does not end the reading.
    EXPECT_EQ(Names(EmojiManager::AllAvatars()), (std::vector<std::string>{"Smile", "Cry"}));
}

TEST_F(CatalogueTest, BadDocumentsGiveAnEmptyCatalogue) {
    // The binary row gives its length of 10 because it ends in two zero bytes, where a plain C
    // string would stop. The last row nests 5000 arrays, so a parser that recursed without a limit
    // could exhaust the stack.
    const std::pair<const char*, std::string> rows[] = {
        {"not JSON", "{\"emojiitems\": ["},
        {"a JSON array", "[{\"nm\":\"Smile\"}]"},
        {"no root array", R"({"items":[{"nm":"Smile","isv":true}]})"},
        {"root key not an array", R"({"emojiitems":{"nm":"Smile","isv":true}})"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10)},
        {"nested beyond reason", R"({"emojiitems":)" + std::string(5000, '[') + std::string(5000, ']') + "}"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        engine::Resources::RegisterText("Emoji", text);
        // The catalogue is kept once loaded. Without this, later rows would be answered from the
        // document of the first.
        EmojiManager::Instance().Clear();
        EXPECT_TRUE(EmojiManager::AllAvatars().empty());
        EXPECT_TRUE(EmojiManager::AllVisibleAvatars().empty());
    }
}

TEST_F(CatalogueTest, ADocumentInTheDataDirectoryTakesPrecedence) {
    // The word override is special only in a member function's declaration, so it can name a
    // variable here.
    const std::string override = R"({"emojiitems":[{"nm":"Party","img":"Emoji_Party","isv":true,"sort":1}]})";
    struct Row {
        const char* name;
        std::optional<std::string> file;  // none: no file at all
        bool isOverride;                  // else the built-in document is used
    };
    // The padding alone is as long as the size limit, so the JSON around it takes that row over.
    // Its item list is empty on purpose: if the file were accepted, the catalogue would come out
    // empty and not built-in.
    const Row rows[] = {
        {"no file", std::nullopt, false},
        {"a valid document", override, true},
        {"an empty file", "", false},
        {"not JSON", "Party", false},
        {"a JSON array", "[" + override + "]", false},
        {"binary", std::string("\x00\x01\xff{", 4), false},
        {"oversized", R"({"emojiitems":[],"pad":")" + std::string(content::MAX_DOCUMENT_BYTES, ' ') + "\"}", false},
        // An object without the root array still wins, and leaves the catalogue empty.
        {"an object without items", R"({"other":1})", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the file of the row before, so the row without a file really has none.
        harness.DataDir().DeleteFile("Emoji");
        // This asks whether a text was given, not whether it has content: the empty string is
        // still written as an empty file, and nullopt alone writes nothing.
        if (row.file) {
            ASSERT_TRUE(harness.DataDir().WriteFile("Emoji", *row.file));
        }
        EmojiManager::Instance().Clear();
        const std::vector<std::string> names = Names(EmojiManager::AllVisibleAvatars());
        if (!row.isOverride) {
            // A refused file must lead back to the built-in document. An empty list here would
            // mean it had been taken as the catalogue.
            EXPECT_GE(names.size(), 16u);
        } else if (std::string(row.name) == "a valid document") {
            EXPECT_EQ(names, std::vector<std::string>{"Party"});
        } else {
            EXPECT_TRUE(names.empty());
        }
    }
}

TEST_F(CatalogueTest, ANewDataDirectoryLoadsTheCatalogueAgain) {
    ASSERT_TRUE(harness.DataDir().WriteFile("Avatar", R"({"avataritems":[{"id":"x","isv":true}]})"));
    EXPECT_EQ(Ids(AvatarManager::AllVisibleAvatars()), std::vector<std::string>{"x"});
    // Built while the fixture's harness is still alive and without a call to Clear, so the
    // catalogue has to notice by itself that the data directory in use is another one.
    platform::Harness next;  // a fresh device: no file, the built-in avatars
    EXPECT_GE(AvatarManager::AllVisibleAvatars().size(), 16u);
}

TEST_F(CatalogueTest, AddAndRemoveKeepTheDocumentAndTheRecordsInStep) {
    engine::Resources::RegisterText("Avatar", R"({"avataritems":[{"id":"a","isv":true},{"id":"b","isv":true}]})");
    AvatarManager& catalogue = AvatarManager::Instance();
    catalogue.Clear();
    // Clear retires the current instance, so Instance has to be asked again. The old reference
    // stays usable but has no items, as the last line checks.
    AvatarManager& fresh = AvatarManager::Instance();
    const AvatarItem first = fresh.Items()->front();
    // Forty additions make the document's array grow well past its first two elements, which moves
    // them in memory if they are stored by value.
    for (int i = 0; i < 40; ++i) fresh.Add(Json{{"id", "n" + std::to_string(i)}, {"isv", false}});
    EXPECT_EQ(first.Id(), "a");  // records survive the document's array growing
    fresh.Remove(first);
    // Two records plus forty added, less the one removed, leaves 41. The raw document below must
    // show the same count and the same first element.
    ASSERT_EQ(fresh.Items()->size(), 41u);
    EXPECT_EQ(fresh.Items()->front().Id(), "b");
    EXPECT_EQ((*fresh.GetRaw())["avataritems"].size(), 41u);
    EXPECT_EQ((*fresh.GetRaw())["avataritems"][0]["id"], "b");
    EXPECT_EQ(catalogue.Items(), std::nullopt);  // the cleared instance stays valid, and empty
}

TEST_F(CatalogueTest, BuiltInAvatarsAreSixteenPaintedIconsInNumberOrder) {
    const std::vector<AvatarItem> avatars = AvatarManager::AllVisibleAvatars();
    ASSERT_GE(avatars.size(), 16u);
    // Goes over the whole list and not just sixteen, so an avatar added later must carry on the
    // numbering and have its art.
    for (size_t i = 0; i < avatars.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // Pads to two digits: position 1 gives UserIcon_01 and position 16 gives UserIcon_16.
        const std::string expected = "UserIcon_" + std::string(number.size() < 2 ? "0" : "") + number;
        SCOPED_TRACE(expected);
        EXPECT_EQ(avatars[i].Image(), expected);
        EXPECT_TRUE(art::HasSprite(expected));
        EXPECT_TRUE(avatars[i].Id().has_value());
    }
}

TEST_F(CatalogueTest, BuiltInEmojiArePaintedForThePickerAndTheFlight) {
    const std::vector<EmojiItem> emoji = EmojiManager::AllVisibleAvatars();
    ASSERT_GE(emoji.size(), 16u);
    std::set<std::string> names;
    for (const EmojiItem& item : emoji) {
        const std::string name = item.Name().value_or("");
        SCOPED_TRACE(name);
        EXPECT_TRUE(art::HasSprite(item.Image().value_or("")));
        // The name is part of a sprite's key, separate from the item's own image, so renaming an
        // emoji also needs art under the new name.
        EXPECT_TRUE(art::HasSprite("Emoji_" + name));
        names.insert(name);
    }
    // The set drops repeats, so equal sizes mean that no two visible emoji share a name.
    EXPECT_EQ(names.size(), emoji.size());
}

TEST(BaseModelTests, AccessorsForgiveMissingAndMistypedValues) {
    const content::BaseModel model(std::make_shared<Json>(Json::parse(R"({
        "n": 12, "neg": -3, "text": "12", "word": "abc", "f": 1.5, "flag": true, "one": 1,
        "list": ["a", 2, "b", null], "obj": {"id": "x"}, "objs": [{"id": "p"}, 3, {"id": "q"}]})")));
    struct Row {
        const char* key;
        int32_t iInt;
        float fFloat;
        bool isBool;
        std::optional<std::string> string;
        std::string asString;
    };
    // The text "12" reads as a number, but 1.5 read as an integer gives 0 and not 1, and a boolean
    // gives 0. GetString accepts just JSON strings, while GetAsString also writes out numbers and
    // booleans.
    const Row rows[] = {
        {"n", 12, 12.0f, false, std::nullopt, "12"},
        {"neg", -3, -3.0f, false, std::nullopt, "-3"},
        {"text", 12, 12.0f, false, "12", "12"},
        {"word", 0, 0.0f, false, "abc", "abc"},
        {"f", 0, 1.5f, false, std::nullopt, "1.5"},
        {"flag", 0, 0.0f, true, std::nullopt, "true"},
        {"one", 1, 1.0f, false, std::nullopt, "1"},  // a boolean must be a JSON boolean
        {"missing", 0, 0.0f, false, std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(model.GetInt(row.key), row.iInt);
        EXPECT_EQ(model.GetLong(row.key), row.iInt);
        EXPECT_FLOAT_EQ(model.GetFloat(row.key), row.fFloat);
        EXPECT_EQ(model.GetBool(row.key), row.isBool);
        EXPECT_EQ(model.GetString(row.key), row.string);
        EXPECT_EQ(model.GetAsString(row.key), row.asString);
    }
    // The number and the null are left out of the list, not turned into text.
    EXPECT_EQ(model.GetStringList("list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(model.GetStringList("word").empty());
    EXPECT_EQ(model.Get<int>("n"), 12);
    // Get is the strict accessor: it does not convert the text "12" as GetInt does.
    EXPECT_EQ(model.Get<int>("text"), std::nullopt);
    EXPECT_THROW(model["missing"], std::out_of_range);

    // A value that is not an object reaches the builder as null, so a builder passed to GetModel
    // has to cope with that.
    const std::function<std::string(content::JsonPtr)> idOf = [](content::JsonPtr item) {
        return item ? content::BaseModel(item).GetString("id").value_or("?") : "none";
    };
    EXPECT_EQ(model.GetModel("obj", idOf), "x");
    EXPECT_EQ(model.GetModel("word", idOf), "none");
    EXPECT_EQ(model.GetModelListFromArray("objs", idOf), (std::vector<std::string>{"p", "q"}));
    // A value of the wrong kind gives no list at all, which callers can tell from an empty one.
    EXPECT_EQ(model.GetModelListFromArray("obj", idOf), std::nullopt);

    enum class Mood { Happy, Sad };
    constexpr std::pair<std::string_view, Mood> moods[] = {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}};
    const content::BaseModel moodModel(std::make_shared<Json>(Json{{"m", "Sad"}, {"x", "sad"}}));
    EXPECT_EQ(moodModel.GetEnum<Mood>("m", moods), Mood::Sad);
    // Names are matched with their case, so "sad" does not find Sad.
    EXPECT_EQ(moodModel.GetEnum<Mood>("x", moods), std::nullopt);
}
