#pragma once
// A menu item drawn by pictures: the normal one, one while a finger holds it and one while it is
// disabled. Missing pictures fall back to the normal one. The pictures are centred on the item,
// which takes the normal picture's size.
#include <string>

#include "engine/core/MenuItem.h"

namespace engine {

class ImageMenuItem : public MenuItem {
public:
    // Picture files or atlas frame names; an empty name gives no picture of that kind.
    static ImageMenuItem* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = nullptr);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    ImageMenuItem() = default;

protected:
    // Shows the one picture that fits the item's state.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);
    void centre(Node* image);

    Node* m_normalImage = nullptr;    // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

}  // namespace engine
