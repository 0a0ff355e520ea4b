/*
 * Builds a modal panel of flag buttons from one constant table and carries out the choice made on
 * it. init() puts up a touch-blocking listener, has the build functions create the nodes, ticks
 * the current language, and only then sizes the list and shifts parts for tall screens. A table
 * row's index ties the pieces together: it is the flag's tag, its place in flags_ and its item
 * number in the list. A picked flag passes its row to LanguageManager, AudioManager and the stored
 * settings before the home screen is reopened; the close button goes straight to that last step.
 */
#include "menus/LanguageChoose.h"

#include "app/AudioManager.h"
#include "app/GameUtils.h"
#include "app/LanguageManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Touch.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RadioButtonGroup.h"

using engine::Actions;
using engine::Sprite;
using engine::Vec2;
using engine::ui::RadioButton;
using Script = LanguageManager::Script;

namespace {

// One language of the panel: its flag pictures (plain and ticked), its code, its voice folder
// and the script of its fonts.
struct Language {
    const char* flag;
    const char* flagTicked;
    // Also the stored value of the language setting, the flag's node name and the file name of its
    // logo, so changing a code affects saved choices and the logo picture as well.
    const char* code;
    const char* voiceFolder;
    Script script;
};

// In list order; a flag's tag is its index here.
const Language kLanguages[LanguageChoose::kLanguageCount] = {
    {"Language/Country/english.png", "Language/Country/english_tick.png", "en", "Music/Speaker/english", Script::LATIN},
    {"Language/Country/fran.png", "Language/Country/fran_tick.png", "fr", "Music/Speaker/french", Script::LATIN},
    {"Language/Country/germany.png", "Language/Country/germany_tick.png", "de", "Music/Speaker/german", Script::LATIN},
    {"Language/Country/potu.png", "Language/Country/potu_tick.png", "pt", "Music/Speaker/potu", Script::LATIN},
    {"Language/Country/spain.png", "Language/Country/spain_tick.png", "es", "Music/Speaker/spanish", Script::LATIN},
    {"Language/Country/netherland.png", "Language/Country/netherland_tick.png", "nl", "Music/Speaker/netherland",
     Script::LATIN},
    {"Language/Country/russia.png", "Language/Country/russia_tick.png", "ru", "Music/Speaker/russian", Script::RUSSIAN},
    {"Language/Country/turkey.png", "Language/Country/turkey_tick.png", "tr", "Music/Speaker/turkey", Script::TURKISH},
    {"Language/Country/japan1.png", "Language/Country/japan_tick1.png", "jp", "Music/Speaker/japan", Script::JAPANESE},
    {"Language/Country/korea.png", "Language/Country/korea_tick.png", "ko", "Music/Speaker/korea", Script::KOREAN},
    {"Language/Country/china.png", "Language/Country/china_tick.png", "cn", "Music/Speaker/china", Script::CHINESE},
    {"Language/Country/vietnam.png", "Language/Country/vietnam_tick.png", "vi", "Music/Speaker/vietnam", Script::LATIN},
    {"Language/Country/indo.png", "Language/Country/indo_tick.png", "id", "Music/Speaker/indo", Script::LATIN},
    {"Language/Country/thailan.png", "Language/Country/thailan_tick.png", "th", "Music/Speaker/thai", Script::THAI},
    {"Language/Country/italy.png", "Language/Country/italy_tick.png", "it", "Music/Speaker/italy", Script::LATIN},
};

constexpr const char* kClickSound = "Music/click.mp3";
// Stands in when a listed language has no logo picture of its own.
constexpr const char* kFallbackLogo = "Language/LogoCountry/en.png";
// Height of the list's inner container: fifteen flags of 117 points.
constexpr float kListHeight = 1755;
// Screens taller than this (height / width) move the list up and the banner, logo and close
// button down.
constexpr float kTallScreenRatio = 0.66f;
constexpr float kTallListShift = 30;
constexpr float kTallBannerShift = 70;
// The scroll to the ticked flag: its delay and its length, in seconds.
constexpr float kScrollDelay = 0.1f;
constexpr float kScrollSeconds = 4;

// Index of `code` in kLanguages, or -1.
int languageIndex(const std::string& code)
{
    // The match is exact: "de" gives 2, "DE" gives -1.
    for (int i = 0; i < LanguageChoose::kLanguageCount; ++i)
        if (code == kLanguages[i].code) return i;
    return -1;
}

void playClick() { engine::AudioEngine::play2d(kClickSound, false, AudioManager::volume); }

} // namespace

LanguageChoose* LanguageChoose::create() { return engine::createWithInit<LanguageChoose>(); }

bool LanguageChoose::init()
{
    if (!Sprite::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing takes effect because onTouchBegan() returns true; both are needed to keep touches
    // from the screen underneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    settings_ = Settings::store();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    buildBoard(w, h);
    buildCloseButton(w, h);
    buildList(w, h);
    // Needs the logo, the group and flags_, so it comes after the build functions. The scroll it
    // starts is delayed and therefore runs with the sizes set below.
    showCurrentLanguage();
    listView_->setInnerContainerSize(engine::Size(listView_->getContentSize().width, kListHeight));
    // The window onto the much taller inner container: on a screen 640 points high it is 400 high,
    // and the rest of the 1755 points is reached by scrolling.
    listView_->setContentSize(engine::Size(w / 2, h / 2 + 80));
    // Runs last because it adjusts positions the build functions have set. 1024 x 768 gives 0.75
    // and is shifted; 1920 x 1080 gives 0.56 and is not. The board and the dimmer stay centred
    // either way.
    if (h / w > kTallScreenRatio) {
        listView_->setPositionY(listView_->getPositionY() + kTallListShift);
        for (Sprite* node : {close_, banner_, logo_}) node->setPositionY(node->getPositionY() - kTallBannerShift);
    }
    return true;
}

void LanguageChoose::buildBoard(float w, float h)
{
    Sprite* dimmer = Sprite::create("Home/white.png");
    // The tint multiplies the white picture down to black; opacity 100 of 255 then lets the home
    // screen show through at about 60 %.
    dimmer->setColor(engine::Color3B::BLACK);
    dimmer->setOpacity(100);
    dimmer->setPosition(w / 2, h / 2);
    const engine::Size& picture = dimmer->getContentSize();
    // Stretches the picture over the whole visible area, each axis on its own. An empty picture is
    // left unscaled, as its size would be a divisor of zero.
    if (picture.width > 0 && picture.height > 0) dimmer->setScale(w / picture.width, h / picture.height);
    addChild(dimmer);

    Sprite* board = Sprite::create("Language/may.png");
    board->setPosition(w / 2, h / 2);
    board->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(board);
    banner_ = Sprite::create("Language/b.png");
    banner_->setPosition(w / 2, h / 2 - 80);
    addChild(banner_);
    // Starts without a picture; showCurrentLanguage() sets one when it knows the language. Added
    // after the banner, at the same spot, so that it is drawn over it.
    logo_ = Sprite::create();
    logo_->setPosition(w / 2, h / 2 - 80);
    logo_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(logo_);
}

void LanguageChoose::buildCloseButton(float w, float h)
{
    close_ = Sprite::create("Language/btnClose.png");
    close_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The top of its box while it still stands at the origin: half its height.
    const float top = close_->getBoundingBox().getMaxY();
    // The centre sits one full button height below the screen's top edge: a button 60 high has top
    // = 30 and stands at h - 60, which leaves a gap of 30 above it.
    close_->setPosition(0.75f * w + 30, h - 2 * top);
    addChild(close_);
    closeListener_ = engine::EventListenerTouchOneByOne::create();
    closeListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onCloseTouchBegan(touch, event);
    };
    // Bound to the button rather than to the panel: the button is drawn in front, so its listener
    // is asked before the panel's own, which takes every touch.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(closeListener_, close_);
}

void LanguageChoose::buildList(float w, float h)
{
    listView_ = engine::ui::ListView::create();
    listView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listView_->setTouchEnabled(true);
    listView_->setBounceEnabled(true);
    listView_->setScrollBarOpacity(0);
    listView_->setPosition(w / 2, h / 2 - 40);
    listView_->setScrollBarPositionFromCorner(Vec2(7, 7));
    listView_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(listView_);
    listView_->doLayout();
    group_ = engine::ui::RadioButtonGroup::create();
    // The group records which flag is ticked; the flags themselves become items of the list view,
    // not children of the group.
    addChild(group_);

    for (int i = 0; i < kLanguageCount; ++i) {
        RadioButton* flag = RadioButton::create(kLanguages[i].flag, kLanguages[i].flagTicked);
        flag->addEventListener(
            [this](RadioButton* button, RadioButton::EventType type) { onChangedRadioButtonSelect(button, type); });
        // onChangedRadioButtonSelect() finds the table row through this tag alone.
        flag->setTag(i);
        flag->setName(kLanguages[i].code);
        flag->setAnchorPoint(Vec2(0.5f, 0.5f));
        flag->setPosition(w / 2, h / 2 - static_cast<float>(i) * flag->getContentSize().height);
        group_->addRadioButton(flag);
        // List and vector are filled in the same pass so that one index serves both:
        // showCurrentLanguage() ticks flags_[index] and scrolls to item index.
        listView_->pushBackCustomItem(flag);
        flags_.push_back(flag);
    }
}

void LanguageChoose::showCurrentLanguage()
{
    // The device's language counts until a choice has been stored.
    const std::string code = settings_->getStringForKey(SettingKeys::kLanguage, engine::Device::getLanguageCode());
    const int index = languageIndex(code);
    // An unlisted language leaves the panel with no tick, no logo and no scrolling; a flag can
    // still be picked.
    if (index < 0) return;
    group_->setSelectedButton(flags_[index]);
    const std::string logo = GameUtils::fill("Language/LogoCountry/%s.png", code);
    // For "de" this is Language/LogoCountry/de.png when that file exists, else the English logo.
    logo_->setTexture(engine::FileUtils::getInstance()->isFileExist(logo) ? logo : kFallbackLogo);
    engine::ui::ListView* list = listView_;
    // The delay puts the scroll after init(), which sizes the list once this method has returned.
    // The action belongs to the panel and the list is its descendant, so the captured pointer
    // lasts as long as the action can run.
    runAction(Actions::sequence(Actions::delay(kScrollDelay), Actions::call([list, index] {
                                    list->scrollToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), kScrollSeconds);
                                })));
}

// --- input ----------------------------------------------------------------------------------------

void LanguageChoose::onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type)
{
    // The flag that loses its tick may report too; acting on that would switch to the language
    // being left.
    if (type != RadioButton::EventType::SELECTED) return;
    const int index = button->getTag();
    // Keeps a button without a valid flag tag from indexing outside the table.
    if (index < 0 || index >= kLanguageCount) return;
    const Language& language = kLanguages[index];
    playClick();
    LanguageManager::useScriptFonts(language.script);
    AudioManager::floderSound = language.voiceFolder;
    settings_->setStringForKey(SettingKeys::kLanguage, language.code);
    // Kept at once: the choice must survive the app being closed from the home screen.
    settings_->flush();
    // The texts are reloaded once the new language is stored and before returnHome(), so the
    // rebuilt home screen finds them in place.
    LanguageManager::getInstance()->readFile();
    returnHome();
}

// Returning true claims the touch. Nothing is done with it afterwards, hence the two empty
// handlers below.
bool LanguageChoose::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void LanguageChoose::onTouchMoved(engine::Touch*, engine::Event*) {}

void LanguageChoose::onTouchEnded(engine::Touch*, engine::Event*) {}

bool LanguageChoose::onCloseTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Size& size = close_->getContentSize();
    // Tested in the button's own space, where its box starts at (0, 0), so its position, anchor
    // and scale need no handling here. A miss returns false and leaves the touch to the other
    // listeners.
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(close_->convertToNodeSpace(touch->getLocation())))
        return false;
    playClick();
    // The button acts on touch down; dropping its listener first keeps a second press from
    // starting another scene change. The pointer is cleared because the dispatcher held the
    // listener.
    getEventDispatcher()->removeEventListener(closeListener_);
    closeListener_ = nullptr;
    returnHome();
    return true;
}

void LanguageChoose::returnHome()
{
    SceneSwitcher::switchTo(SceneNames::kHome, SceneSwitcher::Transition::PROGRESS_IN_OUT, kReturnSeconds);
    // Last on purpose: this may release the panel, so no member may be used after it, here or in
    // the callers.
    removeFromParent();
}
