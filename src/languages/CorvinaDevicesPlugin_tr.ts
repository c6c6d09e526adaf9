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
        <translation>Yazma reddedildi: bağlantı koptu ve yeniden bağlanıyor</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Ana bilgisayar bulunamadı</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Bağlantı reddedildi: bağlantı noktasını dinleyen yok</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Bağlantı karşı taraf tarafından kapatıldı</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Yanıt yok: bağlantı zaman aşımına uğradı</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Bağlantı başarısız oldu</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Bağlı değil: hiçbir şey gönderilmedi</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Bağlanılacak ana bilgisayar yok</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Bağlantı noktası 1 ile 65535 arasında değil</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd bu ana bilgisayarda ve bağlantı noktasında çalışmıyor</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd bir isteği reddetti</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Karşı taraf gpsd değil: JSON olmayan bir satır gönderdi</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd alıcıları için veri kabul etmez</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Bağlantı noktası kullanımda</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Bağlantı noktası dinlenemiyor</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Dinlenecek bir adres değil</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Bir gönderen adresi değil</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Dinlenmiyor: hiçbir şey gönderilmedi</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Henüz yazılacak bir gönderen duyulmadı</translation>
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
