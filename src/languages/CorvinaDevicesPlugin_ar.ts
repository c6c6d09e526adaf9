<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>تم إيقاف تشغيل البلوتوث</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>البلوتوث غير متوفر</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>لا يوجد خطأ</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>إذن الموقع التقريبي/الدقيق غير مُفعّل</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>إذن الموقع مفقود. لا يمكن إجراء البحث</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>لا تدعم هذه المنصة حاليًا مراقبة أجهزة Beacon وقياس المسافة إليها</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>محوّل البلوتوث مُطفأ، قم بتشغيله قبل البحث عن الأجهزة</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>البلوتوث غير متوفر أو مُطفأ</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>البحث عن الأجهزة قيد التشغيل حاليًا. يُرجى المحاولة بعد اكتماله</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>حدث خطأ أثناء الكتابة إلى الجهاز أو القراءة منه</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>حدث خطأ غير معروف</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>فشل إنشاء الجلسة</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>تعذّر بدء مراقبة المنطقة</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>تعذّر بدء قياس المسافة في المنطقة</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>تعذّر إيقاف مراقبة المنطقة</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>تعذّر إيقاف قياس المسافة في المنطقة</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> ليس معرّف UUID صالحًا.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>تركيبة المعاملين major وminor غير مدعومة</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>تم قطع الاتصال بوحدة تحكم البلوتوث منخفض الطاقة</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>هذه المنصة غير مدعومة</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>رُفضت الكتابة: الاتصال منقطع ويجري إعادة الاتصال</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>لم يُعثر على المضيف</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>رُفض الاتصال: لا شيء يستمع على المنفذ</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>أغلق الطرف الآخر الاتصال</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>لا رد: انتهت مهلة الاتصال</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>غير متصل: لم يُرسل شيء</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>لا يوجد مضيف للاتصال به</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>المنفذ ليس بين 1 و65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd لا يعمل على هذا المضيف والمنفذ</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>رفض gpsd طلبًا</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>الطرف الآخر ليس gpsd: أرسل سطرًا ليس JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>لا يقبل gpsd بيانات لأجهزة الاستقبال الخاصة به</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>المنفذ قيد الاستخدام</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>لا يمكن الاستماع على المنفذ</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>ليس عنوانًا للاستماع عليه</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>ليس عنوان مرسل</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>لا يستمع: لم يُرسل شيء</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>لم يُسمع بعد أي مرسل للكتابة إليه</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>رُفضت الكتابة: الجهاز غير متصل</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>لا يوفّر الجهاز خدمة UART عبر Bluetooth LE (خدمة Nordic UART)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>رفض الجهاز إرسال بيانات UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>انقطع اتصال Bluetooth منخفض الطاقة بالجهاز</translation>
    </message>
</context>
</TS>
