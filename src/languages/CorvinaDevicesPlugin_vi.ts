<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth đang tắt</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth không khả dụng</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Không có lỗi</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Quyền truy cập vị trí gần đúng/chính xác chưa được bật</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Thiếu quyền truy cập vị trí. Không thể tìm kiếm</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Nền tảng này hiện không hỗ trợ giám sát beacon và đo khoảng cách</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bộ điều hợp Bluetooth đang tắt, hãy bật lên trước khi dò tìm thiết bị</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth không khả dụng hoặc đang tắt</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Quá trình dò tìm thiết bị đang chạy. Vui lòng thử lại sau khi hoàn tất</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Đã xảy ra lỗi khi ghi vào hoặc đọc từ thiết bị</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Đã xảy ra lỗi không xác định</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Không tạo được phiên</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Không thể bắt đầu giám sát vùng</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Không thể bắt đầu đo khoảng cách trong vùng</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Không thể dừng giám sát vùng</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Không thể dừng đo khoảng cách trong vùng</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> không phải là UUID hợp lệ.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Không hỗ trợ tổ hợp tham số major và minor này</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Đã mất kết nối với bộ điều khiển Bluetooth Low Energy</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Nền tảng không được hỗ trợ</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Ghi bị từ chối: liên kết bị ngắt và đang kết nối lại</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Không tìm thấy máy chủ</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Kết nối bị từ chối: không có gì lắng nghe trên cổng</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Kết nối bị phía bên kia đóng</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Không có phản hồi: kết nối đã hết thời gian chờ</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Kết nối thất bại</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Chưa kết nối: không có gì được gửi</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Không có máy chủ để kết nối</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Cổng không nằm trong khoảng từ 1 đến 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd không chạy tại máy chủ và cổng đó</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd đã từ chối một yêu cầu</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Phía bên kia không phải gpsd: nó đã gửi một dòng không phải JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd không nhận dữ liệu cho các bộ thu của nó</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Cổng đang được sử dụng</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Không thể lắng nghe trên cổng</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Không phải địa chỉ để lắng nghe</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Không phải địa chỉ của người gửi</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Không lắng nghe: không có gì được gửi</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Chưa nghe thấy người gửi nào để ghi tới</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Ghi bị từ chối: thiết bị chưa được kết nối</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Thiết bị không cung cấp dịch vụ UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Thiết bị từ chối gửi dữ liệu UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Liên kết Bluetooth Low Energy với thiết bị đã bị mất</translation>
    </message>
</context>
</TS>
