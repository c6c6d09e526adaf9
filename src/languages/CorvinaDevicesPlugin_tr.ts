<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth kapalı</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth kullanılamıyor</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Hata yok</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Yaklaşık/hassas konum izni etkin değil</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Konum izni eksik. Arama yapılamıyor</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Bu platform şu anda beacon izleme ve mesafe ölçümünü desteklemiyor</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth bağdaştırıcısı kapalı, cihaz aramadan önce açın</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth kullanılamıyor veya kapalı</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Cihaz arama şu anda sürüyor. Lütfen tamamlandıktan sonra tekrar deneyin</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Cihaza yazılırken veya cihazdan okunurken bir hata oluştu</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Bilinmeyen bir hata oluştu</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Oturum oluşturulamadı</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Bölge izleme başlatılamıyor</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Bölgede mesafe ölçümü başlatılamıyor</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Bölge izleme durdurulamıyor</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Bölgede mesafe ölçümü durdurulamıyor</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> geçerli bir UUID değil.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>major ve minor parametrelerinin bu birleşimi desteklenmiyor</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Bluetooth Low Energy denetleyicisinin bağlantısı kesildi</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Bu platform desteklenmiyor</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Yazma reddedildi: bağlantı koptu ve yeniden bağlanılıyor</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Yazma reddedildi: cihaz bağlı değil</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Cihaz Bluetooth LE UART hizmeti (Nordic UART Service) sunmuyor</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Cihaz UART verilerini göndermeyi reddetti</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Cihazla Bluetooth Low Energy bağlantısı kesildi</translation>
    </message>
</context>
</TS>
