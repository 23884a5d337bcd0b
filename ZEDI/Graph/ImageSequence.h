#pragma once
// A source node that plays a numbered series of grey PGM files in place of
// the live camera: each trigger reads the next file and publishes its grey
// pyramid and an RGB565 copy as "camera-image" attributes.

#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Graph/ISourceNode.h"


namespace ZEDI::Kit {

class ImageSequence : public BaseNode, private ImageSequenceOperations {
    KIT_DECLARE_TYPE();

public:
    ImageSequence();
    ~ImageSequence() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    bool RequestWorker(bool start) override;

    ISourceNode* GetSourceInterface() const { return sourceFacade_; }
    IImageSequence* GetSequenceInterface() const { return sequenceFacade_; }
    int32_t GetFrameIndex() const { return frameIndex_; }

    // True for a pattern with at most one integer conversion and no other
    // conversion: the pattern comes from configuration files.
    static bool IsSafePattern(const char* pattern);

private:
    bool openCamera(const KitCameraDescription* description) override;
    bool closeCamera() override;
    bool addOutputOfSize(int32_t width, int32_t height, uint32_t format) override;
    bool addOutput(float scaleX, float scaleY, uint32_t format) override;
    void releaseOutput(float scaleX, float scaleY, uint32_t format) override;
    void releaseOutputs() override;

    bool SetPattern(const char* pattern);
    bool ReadFrame(int32_t index, KitImage8* image) const;

    ISourceNode* sourceFacade_;
    IImageSequence* sequenceFacade_;
    KitString pattern_;
    int32_t frameIndex_ = 0;
    bool loop_ = true;
};

}  // namespace ZEDI::Kit
